#pragma once
// The game in a browser page. The browser calls one turn of the frame loop for every frame it
// shows; the sound opens with the first frame and its clips are made between frames, while the
// browser holds it until the first touch, click or key, so the music starts from its beginning
// then; a hidden page, or one held upright, holds time and sound and asks for no frames; and a
// change of the settings is in the browser's storage (or has failed to get there) before the
// next frame runs.

namespace engine {
class Engine;
class PlatformServices;
class SoundBank;
}  // namespace engine

namespace platform::web {

/// Called by the app once the start scene is loaded. Opens the canvas and hands the frames to the
/// browser, then returns at once: kWindowOk, or kWindowFailed when the canvas cannot be drawn
/// on. `sounds` is null for no sound. Everything passed must live as long as the page.
int runInPage(engine::Engine& engine, engine::PlatformServices& services,
              const engine::SoundBank* sounds);

}  // namespace platform::web
