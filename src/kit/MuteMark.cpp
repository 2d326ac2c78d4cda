/*
 * Keeps one picture pinned near the view's top left corner, opaque while the app's sound is muted
 * and transparent otherwise. install makes the object once, and its per-frame update does the
 * rest.
 */
#include "kit/MuteMark.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/World.h"
#include "kit/UiObjects.h"

namespace game {

void MuteMark::install(engine::Engine& engine) {
    engine::Object& mark = engine.world().create(kObject);
    mark.uiRect = engine::UiRect{{kSize, kSize}};
    ui::image(mark, kPicture, engine::Color::white(0.0f));
    mark.addBehaviour<MuteMark>();
    engine.world().keepAcrossLoads(mark);
}

void MuteMark::onUpdate() {
    engine::Object& mark = object();
    const engine::Camera& camera = engine().camera();
    const engine::Vec3 eye = camera.position();
    // Placed from the camera every frame, so the inset survives camera moves and changes of view
    // width.
    mark.setPosition({eye.x - camera.halfWidth() + kInset,
                      eye.y + engine::Camera::kHalfHeight - kInset, mark.position().z});
    if (mark.image)
        mark.image->color = engine::Color::white(engine().app().soundMuted() ? 1.0f : 0.0f);
}

}  // namespace game
