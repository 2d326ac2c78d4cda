#include "flow/SlectionNew.h"

#include "flow/AppConstants1.h"
#include "flow/GameManager.h"

namespace game {

void SlectionNew::onStart() {
    engine().camera().setAspect(1.5f);
    const std::pair<const char*, std::pair<engine::ObjectRef*, engine::ObjectRef*>> levels[] = {
        {AppConstants1::Level2Lock, {&Lock1, &lock1Image}},
        {AppConstants1::Level3Lock, {&Lock2, &lock2Image}},
        {AppConstants1::Level4Lock, {&Lock3, &lock3Image}},
        {AppConstants1::Level5Lock, {&Lock4, &lock4Image}},
    };
    // Each level on its own: the keys decide, even if they skip one.
    for (const auto& [key, objects] : levels) {
        if (engine().settings().getInt(key) != 1) continue;
        if (engine::Object* button = objects.first->get(); button != nullptr && button->button) {
            button->button->interactable = true;
            hideVideoOffer(*button);
        }
        if (engine::Object* padlock = objects.second->get()) padlock->setActive(false);
    }
}

void SlectionNew::hideVideoOffer(engine::Object& levelButton) {
    // The only buttons a level card carries are its "Unlock" video offers; on an open level a
    // child would watch an ad for nothing. The card itself still opens the level.
    for (engine::Object* child : levelButton.children())
        if (child->button) child->setActive(false);
}

void SlectionNew::LevelSelection(std::int32_t i) {
    GameManager::Instance().sceneNumber = i;
    engine().scenes().load(std::string("LoadingS"));
}

const engine::MethodTable& SlectionNew::methods() const {
    static const engine::MethodTable table{SK_METHOD(SlectionNew, LevelSelection)};
    return table;
}

const engine::FieldTable& SlectionNew::fields() const {
    using engine::field;
    static const engine::FieldTable table{
        field("Lock1", &SlectionNew::Lock1),
        field("Lock2", &SlectionNew::Lock2),
        field("Lock3", &SlectionNew::Lock3),
        field("Lock4", &SlectionNew::Lock4),
        field("lock1Image", &SlectionNew::lock1Image),
        field("lock2Image", &SlectionNew::lock2Image),
        field("lock3Image", &SlectionNew::lock3Image),
        field("lock4Image", &SlectionNew::lock4Image),
    };
    return table;
}

}  // namespace game
