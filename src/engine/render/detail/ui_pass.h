// UiPass: draws the screen-space UI over the world: every active canvas in ascending
// sortingOrder (ties in scene order), and within a canvas its nodes depth-first in sibling order,
// each node's images and text labels in their rectangles (RectTransform::ScreenRect). A graphic's
// alpha is multiplied by every CanvasGroup at or above its node. A canvas below another canvas
// draws in its own turn.
// Needs: the scene, the atlas and the frame's draw list.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Canvas;
class DrawAtlas;
class DrawList;
class Image;
class Log;
class Node;
class Scene;
class Text;
struct DrawScratch;

class UiPass {
 public:
  void Draw(Scene& scene, const DrawAtlas& atlas, DrawList& list, DrawScratch& scratch, Log& log);

 private:
  struct CanvasEntry {
    int sortingOrder;
    int found;
    Canvas* canvas;
  };
  struct Visit {
    Node* node;
    float alpha;
  };

  void FindCanvases(Scene& scene);
  void DrawCanvas(Canvas& canvas);
  void DrawImage(const Image& image, float alpha);
  void DrawText(const Text& text, float alpha);
  bool KnownSprite(int index, const std::string& name);

  std::vector<CanvasEntry> canvases_;
  std::vector<Node*> walk_;
  std::vector<Visit> visits_;
  std::vector<std::string> warned_;
  // Set for the duration of Draw.
  const DrawAtlas* atlas_ = nullptr;
  DrawList* list_ = nullptr;
  DrawScratch* scratch_ = nullptr;
  Log* log_ = nullptr;
};

}  // namespace engine
