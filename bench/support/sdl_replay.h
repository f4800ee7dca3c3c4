// A recorded frame drawn again through SDL alone, as a program without our engine would draw
// it, to time the engine against. Two such programs:
// - PlainReplay, the first one written: SDL's own textures of the game's RGBA pictures, each
//   rectangle scaled by SDL's scaling blit as it is drawn, everything else (turned pictures,
//   shapes) through SDL_RenderGeometry, on the engine's own SDL renderer.
// - CarefulReplay, what a careful hand-written program would do: a target of its own, every
//   texture in that target's format, every picture scaled (and flipped) once to the size it is
//   drawn at, rectangles copied without scaling, one-colour rectangles filled, turned pictures
//   turned by SDL_RenderCopyEx from their scaled copies (in software 3-4 times quicker than
//   the same picture through SDL_RenderGeometry), slanted ones through SDL_RenderGeometry.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/support/recording_renderer.h"

namespace tutu::bench {

// What an SDL renderer shows now, as a PNG: to look at what each program drew.
bool saveShown(SDL_Renderer* r, const std::string& path);

class PlainReplay {
 public:
  PlainReplay(SDL_Renderer* r, const RecordingRenderer& recorded);
  ~PlainReplay();
  PlainReplay(const PlainReplay&) = delete;
  PlainReplay& operator=(const PlainReplay&) = delete;

  void frame();
  std::size_t calls() const { return draws_.size(); }

 private:
  struct Draw {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool rect = false;
    SDL_Rect src{};
    SDL_FRect dst{};
    SDL_Color color{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
  };
  SDL_Texture* textureOf(SDL_Surface* surface);

  SDL_Renderer* r_;
  stage::Color clear_;
  std::vector<Draw> draws_;
  std::map<SDL_Surface*, SDL_Texture*> textures_;
};

class CarefulReplay {
 public:
  // Draws into a w x h target of its own.
  CarefulReplay(const RecordingRenderer& recorded, int w, int h);
  ~CarefulReplay();
  CarefulReplay(const CarefulReplay&) = delete;
  CarefulReplay& operator=(const CarefulReplay&) = delete;

  void frame();
  std::size_t draws() const { return draws_.size(); }
  SDL_Renderer* sdl() const { return r_; }

 private:
  enum class Way { Copy, Fill, Turned, Shape };
  struct Draw {
    Way way = Way::Shape;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect dst{};
    SDL_Color color{};
    SDL_FRect turnedTo{};  // turned: where it lies before it is turned about its middle
    double angle = 0;      // degrees, clockwise on screen
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  // A picture's pixels `src`, scaled to w x h and flipped, in the target's format: made once.
  using CopyKey = std::tuple<SDL_Surface*, int, int, int, int, int, int, bool, bool>;
  SDL_Texture* scaledCopy(SDL_Surface* picture, const SDL_Rect& src, int w, int h, bool flipX, bool flipY);
  void addQuad(SDL_Surface* picture, bool opaque, const stage::Vertex* quad, stage::Blend blend);
  void addTurned(SDL_Surface* picture, const stage::Vertex* quad, Draw& d);

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  stage::Color clear_;
  std::vector<Draw> draws_;
  std::map<CopyKey, SDL_Texture*> copies_;
};

}  // namespace tutu::bench
