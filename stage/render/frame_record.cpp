// Recording draw calls and finding the ones that changed from one frame to the next.
#include "stage/render/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {

namespace {

// More damaged parts than this and SDL's per-pass overhead outweighs what they save.
constexpr int kMaxParts = 12;
// The longest run of changed calls compared call by call; longer runs are taken as changed.
constexpr std::size_t kMaxCompared = 600;

std::uint64_t mix(std::uint64_t h, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

void FrameRecord::reset(Color clear, const PixelRect& frame) {
  clear_ = clear;
  frame_ = frame;
  calls_.clear();
  vertices_.clear();
  indices_.clear();
}

void FrameRecord::finish(DrawCall& call) {
  const DrawKey& k = call.key;
  std::uint64_t h = 14695981039346656037ull;
  h = mix(h, &k.form, sizeof k.form);
  h = mix(h, &k.sdlBlend, sizeof k.sdlBlend);
  h = mix(h, &k.picture, sizeof k.picture);
  h = mix(h, &k.variant, sizeof k.variant);
  h = mix(h, &k.color, sizeof k.color);
  h = mix(h, &k.source, sizeof k.source);
  h = mix(h, &k.target, sizeof k.target);
  if (call.vertexCount > 0) h = mix(h, vertices(call), sizeof(Vertex) * static_cast<std::size_t>(call.vertexCount));
  if (call.indexCount > 0) h = mix(h, indices(call), sizeof(int) * static_cast<std::size_t>(call.indexCount));
  call.hash = h;
  calls_.push_back(std::move(call));
}

void FrameRecord::addGeometry(DrawKey key, DrawPayload payload, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
  DrawCall call{key, std::move(payload)};
  call.firstVertex = static_cast<int>(vertices_.size());
  call.vertexCount = vertexCount;
  call.firstIndex = static_cast<int>(indices_.size());
  call.indexCount = indexCount;
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  indices_.insert(indices_.end(), indices, indices + indexCount);
  float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
  for (int i = 1; i < vertexCount; ++i) {
    x0 = std::min(x0, vertices[i].x), x1 = std::max(x1, vertices[i].x);
    y0 = std::min(y0, vertices[i].y), y1 = std::max(y1, vertices[i].y);
  }
  // A pixel of margin: SDL rounds edges its own way. Far-off vertices are held to the frame.
  auto at = [](float v, float margin) { return static_cast<int>(std::clamp(std::floor(v) + margin, -1.0e8f, 1.0e8f)); };
  call.bounds = PixelRect{at(x0, -1), at(y0, -1), at(x1, 2), at(y1, 2)}.clippedTo(frame_);
  finish(call);
}

void FrameRecord::addRect(DrawKey key, DrawPayload payload) {
  DrawCall call{key, std::move(payload)};
  call.bounds = call.key.target.clippedTo(frame_);
  finish(call);
}

void FrameRecord::releasePictures() {
  for (DrawCall& c : calls_) c.payload.keepAlive.reset();
}

bool FrameRecord::same(const DrawCall& a, const FrameRecord& other, const DrawCall& b) const {
  if (a.hash != b.hash || !(a.key == b.key) || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
    return false;
  // Copies have no vertices, and a frame of copies alone has no vertex storage to point into.
  if (a.vertexCount == 0) return true;
  return std::memcmp(vertices(a), other.vertices(b), sizeof(Vertex) * static_cast<std::size_t>(a.vertexCount)) == 0 &&
         std::memcmp(indices(a), other.indices(b), sizeof(int) * static_cast<std::size_t>(a.indexCount)) == 0;
}

Damage FrameRecord::changes(const FrameRecord& before, const FrameRecord& after) {
  Damage damage(after.frame_);
  if (!(before.frame_ == after.frame_) || !(before.clear_ == after.clear_)) {
    damage.addAll();
    return damage;
  }
  const auto& a = before.calls_;
  const auto& b = after.calls_;
  // Most frames change a few calls in place: skip the equal start and end first.
  std::size_t head = 0;
  while (head < a.size() && head < b.size() && before.same(a[head], after, b[head])) ++head;
  std::size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         before.same(a[a.size() - 1 - tail], after, b[b.size() - 1 - tail]))
    ++tail;
  const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
  std::vector<bool> keptA(n, false), keptB(m, false);
  if (n > 0 && m > 0 && n <= kMaxCompared && m <= kMaxCompared) {
    // The longest run of calls both frames share in the same order.
    std::vector<std::uint16_t> len((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return len[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
      for (std::size_t j = m; j-- > 0;)
        at(i, j) = before.same(a[head + i], after, b[head + j]) ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                                : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
      if (before.same(a[head + i], after, b[head + j]) && at(i, j) == at(i + 1, j + 1) + 1) {
        keptA[i++] = true;
        keptB[j++] = true;
      } else if (at(i + 1, j) >= at(i, j + 1)) {
        ++i;
      } else {
        ++j;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    if (!keptA[i]) damage.add(a[head + i].bounds);
  for (std::size_t j = 0; j < m; ++j)
    if (!keptB[j]) damage.add(b[head + j].bounds);
  damage.settle(kMaxParts);
  damage.preferWhole();
  return damage;
}

}  // namespace stage
