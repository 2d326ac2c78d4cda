#pragma once
// The children of one device: up to four, each a picture (an animal; no names, nothing to
// read), each with their own progress and their own way of playing (Easy play, Less motion).
// A device that never had a second child plays as it always did, its settings as they always
// were: that child is the first. Once a second child comes, every child's keys are kept in a
// section of their own, "Child2:Level2Lock", and the game's code still reads "Level2Lock": the
// settings store keeps each key where the child playing now has it (SettingsStore::setKeptAs).
// Adding, choosing and removing a child is each one save, so a kill keeps all of it or none.
//
//   Child          the child playing now (absent while there is one child)
//   ChildAnimal2   child 2's animal (1 to 8); a child without one was removed, or never was
//   ChildNext      the number the next child gets: a removed child's number never comes back,
//                  since its section is forgotten for ever

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Log;
class SettingsStore;
}  // namespace engine

namespace game {

class Children {
public:
    static constexpr int kMost = 4;
    static constexpr const char* kNowKey = "Child";
    static constexpr const char* kAnimalKey = "ChildAnimal";
    static constexpr const char* kNextKey = "ChildNext";
    /// The animals a child may be, by number from 1: their pictures.
    static constexpr std::array<const char*, 8> kAnimals = {"catFace",  "dogFace", "rabbitFace",
                                                            "bearFace", "foxFace", "pandaFace",
                                                            "lionFace", "frogFace"};

    struct Child {
        int number = 1;
        int animal = 1;
    };

    /// From now on every key of a child is kept in the section of the child playing; `changed`
    /// is called when another child plays.
    Children(engine::SettingsStore& settings, engine::Log& log,
             std::function<void()> changed = nullptr);

    /// Called once at set-up: the engine's service, the motion following the child who plays.
    static Children& install(engine::Engine& engine);
    static Children* of(engine::Engine& engine);

    /// Every child, in the order they came.
    std::vector<Child> all() const;
    /// The child playing now.
    Child now() const;
    /// Whether there is more than one child (the game then asks who plays when it opens).
    bool several() const { return all().size() > 1; }
    /// The child `number` plays from now on: their progress and their ways of playing.
    void choose(int number);
    /// A new child, with the next animal no child has, plays from now on; false at kMost.
    bool add();
    /// The child's progress and ways of playing go for good, and the first other child plays;
    /// false for the last child, or one there is not.
    bool remove(int number);
    /// The child's picture becomes the next animal no other child has.
    void nextAnimal(int number);

    /// The section of the keys of child `number` ("Child2:"), or "" while children share none.
    std::string section(int number) const;
    /// Whether a key is a child's own rather than the device's (the grown-ups' choices, the
    /// children's list).
    static bool childsOwn(const std::string& key);

private:
    bool sectioned() const;
    int animalOf(int number) const;
    int freeAnimal(int except) const;
    void changed() const;

    engine::SettingsStore& settings_;
    engine::Log& log_;
    std::function<void()> changed_;
};

}  // namespace game
