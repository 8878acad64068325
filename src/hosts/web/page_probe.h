// What tests and measurements read from the running page, through functions page.js calls:
// where a node of the scene is on the canvas, what the frames cost, how a number is shown.
#pragma once

namespace engine {
class Engine;
}

namespace dribo::web::probe {

/// The engine the probes read (the page's one, for its whole life).
void Watch(engine::Engine& engine);
/// Counts one browser frame that took `milliseconds` of the main thread.
void CountFrame(double milliseconds);

}  // namespace dribo::web::probe
