/*
 * Fills a slider a little each frame and, on the first frame that finds it full, destroys the
 * picture and opens the chosen level.
 */
#include "flow/LoadingS.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "flow/GameManager.h"

namespace game {

namespace {
// The first scene of each level, by level number.
constexpr BuildIndex kFirstScene[] = {BuildIndex::PlateWashing, BuildIndex::Trash,
                                      BuildIndex::UtensilSorting, BuildIndex::PipeRepair,
                                      BuildIndex::TableSetting};
}  // namespace

void LoadingS::onStart() {
    engine().camera().setAspect(1.5f);
}

void LoadingS::onUpdate() {
    keepLandscape();
    if (!isOK) return;
    engine::Object* bar = slider.get();
    // From 0, steps of 0.006 take about 167 frames. A missing bar or slider counts as full, so the
    // screen ends at once.
    if (bar != nullptr && bar->slider && bar->slider->value < 1.0f) {
        bar->slider->value = std::min(1.0f, bar->slider->value + kStep);  // a slider stops at 1
        return;
    }
    engine().log().write("else");
    // Cleared before the load, so that later frames return early and ask for nothing twice.
    isOK = false;
    if (engine::Object* image = NativeImage.get()) engine().world().destroy(*image);
    const int level = GameManager::Instance(engine()).SelectionJ;
    // Levels count from 1: level 3 takes entry 2, UtensilSorting. Outside 1 to 5 no scene is
    // loaded.
    if (level >= 1 && level <= 5) engine().scenes().load(indexOf(kFirstScene[level - 1]));
}

const engine::FieldTable& LoadingS::fields() const {
    using engine::field;
    static const engine::FieldTable table{field("slider", &LoadingS::slider),
                                          field("isOK", &LoadingS::isOK),
                                          field("NativeImage", &LoadingS::NativeImage)};
    return table;
}

}  // namespace game
