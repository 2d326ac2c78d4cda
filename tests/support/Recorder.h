/*
 * Turns engine callbacks into short text lines in a vector that the test owns. Each override hands
 * its text to one private function, which filters it, adds the label and appends it. Several
 * recorders may share a vector, and their labels then tell the lines apart. The vector is held by
 * plain pointer, so it must outlive every recorder that writes to it, including the calls made
 * during teardown.
 */
#pragma once
// A behaviour that writes every engine call it receives into a shared journal, so tests can
// assert on the order of calls.

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace test {

class Recorder : public engine::Behaviour {
    SK_BEHAVIOUR(Recorder)
public:
    /// Notes calls into `journal`; with `only`, just the calls whose names start with one of them.
    explicit Recorder(std::vector<std::string>* journal = nullptr,
                      std::vector<std::string> only = {}, std::string label = {})
        : only(std::move(only)), journal_(journal), label_(std::move(label)) {}

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onPress() override { note("press"); }
    void onDrag() override { note("drag"); }
    void onRelease() override { note("release"); }
    void onContactBegin(engine::Object& o) override { note("begin " + o.name()); }
    void onContactStay(engine::Object& o) override { note("stay " + o.name()); }
    void onContactEnd(engine::Object& o) override { note("end " + o.name()); }
    void onContactBegin2D(engine::Object& o) override { note("begin2D " + o.name()); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void Ping() { note("Ping"); }
    void Take(int v) { note("Take " + std::to_string(v)); }

    const engine::MethodTable& methods() const override {
        // Built on the first call and shared by all recorders, which works because it holds member
        // pointers and no particular instance.
        static const engine::MethodTable table{engine::method("Ping", &Recorder::Ping),
                                               engine::method("Take", &Recorder::Take)};
        return table;
    }

    int value = 0;
    engine::ObjectRef other;
    const engine::FieldTable& fields() const override {
        static const engine::FieldTable table{engine::field("value", &Recorder::value),
                                              engine::field("other", &Recorder::other)};
        return table;
    }

    // Prefixes of the calls to keep; when empty, nothing is filtered out.
    std::vector<std::string> only;

private:
    void note(const std::string& what) {
        // A recorder built without arguments has no journal and stays silent.
        if (journal_ == nullptr) return;
        if (!only.empty()) {
            bool keep = false;
            // Matches at position 0 only, so this is a prefix test: "begin" keeps both "begin Cup"
            // and "begin2D Cup", while "begin " with its space keeps just the first.
            for (const auto& o : only) keep = keep || what.rfind(o, 0) == 0;
            if (!keep) return;
        }
        // The label is added after filtering, so prefixes are written without it: label "a" turns
        // "press" into "a:press".
        journal_->push_back(label_.empty() ? what : label_ + ":" + what);
    }
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace test
