/*
 * Makes SDL renderers for a window or a surface in memory, presents their frames and reads pixels
 * back. Both factories fill a privately constructed object step by step and return null when a
 * required step fails. The destructor then releases whatever had been made so far, which is why it
 * tests each pointer for null.
 */
#include "engine/window/render_target.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/pixel_image.h"

namespace engine {

PixelSize RenderTarget::DrawableSize() const {
  PixelSize size;
  // Without a renderer the size stays 0x0, which Capture rejects before it touches the renderer.
  if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

bool RenderTarget::Capture(PixelImage& out, Log& log) const {
  const PixelSize size = DrawableSize();
  if (size.width < 1 || size.height < 1) {
    log.Error("Screenshot: nothing to capture from a {}x{} target", size.width, size.height);
    return false;
  }
  out.width = size.width;
  out.height = size.height;
  // Four bytes a pixel; the cast comes first so that the product is computed in size_t rather than
  // int.
  out.rgba.assign(static_cast<size_t>(size.width) * size.height * 4, 0);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                           size.width * 4) != 0) {
    log.Error("Screenshot: cannot read the pixels: {}", SDL_GetError());
    return false;
  }
  return true;
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height, Log& log) {
  std::unique_ptr<OffscreenTarget> target(new OffscreenTarget());
  target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
  if (target->surface_ == nullptr) {
    log.Error("Offscreen: cannot make a {}x{} surface: {}", width, height, SDL_GetError());
    return nullptr;
  }
  target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
  if (target->renderer_ == nullptr) {
    log.Error("Offscreen: cannot make a software renderer: {}", SDL_GetError());
    return nullptr;
  }
  return target;
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Present() {
  SDL_RenderPresent(renderer_);
}

PixelSize FitPortrait(int usableWidth, int usableHeight) {
  // Integer arithmetic that multiplies before dividing, so fractions are dropped only at the end:
  // a usable area of 1920x1080 gives height 918 and width 516.
  int height = std::max(1, usableHeight * 85 / 100);
  int width = std::max(1, height * 9 / 16);
  // On a narrow display the width leads: 400x1000 first gives 478x850, which is too wide, and
  // becomes 380x675. An unknown width of 0 skips this step.
  if (width > usableWidth && usableWidth > 0) {
    width = std::max(1, usableWidth * 95 / 100);
    height = std::max(1, width * 16 / 9);
  }
  return {width, height};
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, Log& log) {
  // SDL counts subsystem starts. A failure here returns before a Window exists, so the
  // destructor's matching quit does not run; every later early return goes through it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log.Error("Window: the video system did not start: {}", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  PixelSize size{settings.width, settings.height};
  if (size.width < 1 || size.height < 1) {
    // The preset 720x1280 is what remains if neither bounds call fills the rectangle.
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    size = FitPortrait(usable.w, usable.h);
  }
  window->window_ =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ == nullptr) {
    log.Error("Window: cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (window->renderer_ == nullptr) {
    log.Warning("Window: no accelerated renderer ({}); drawing in software", SDL_GetError());
    // The software retry does not ask for vsync, even when the settings do.
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (window->renderer_ == nullptr) {
    log.Error("Window: cannot make a renderer: {}", SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(window->renderer_, &info) == 0) {
    // Read back from the renderer rather than from the settings, since the request may not have
    // been granted or the software fallback may be in use.
    window->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    log.Info("Window: {}x{} with the {} renderer{}", size.width, size.height, info.name,
             window->vsync_ ? ", vsync" : "");
  }
  return window;
}

Window::~Window() {
  // The renderer belongs to the window, so it is destroyed first, and the video subsystem is
  // released last.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::Present() {
  SDL_RenderPresent(renderer_);
}

PixelSize Window::Size() const {
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
}

bool Window::Minimised() const {
  // A hidden window counts as minimised too.
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

}  // namespace engine
