// Recording draw calls and finding the ones that changed from one frame to the next.
#include "stage/render/frame_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace stage {

namespace {

// More damaged parts than this and SDL's per-pass overhead outweighs what they save.
constexpr int kMaxParts = 12;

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

// Calls that are the same in both runs, paired in order: for each call of `after`, the first
// call of `before` with the same contents not already paired. Runs are sorted by hash, so
// equal calls meet in one pass. Returns, per call of `after`, its partner in `before` or -1.
std::vector<int> FrameRecord::pairSameCalls(const FrameRecord& before, std::size_t fromA, std::size_t n,
                                            const FrameRecord& after, std::size_t fromB, std::size_t m) {
  const auto byHash = [](const std::vector<DrawCall>& calls, std::size_t from, std::size_t count) {
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return calls[from + x].hash < calls[from + y].hash; });
    return order;
  };
  const auto& a = before.calls_;
  const auto& b = after.calls_;
  const std::vector<int> inA = byHash(a, fromA, n), inB = byHash(b, fromB, m);
  std::vector<int> partner(m, -1);
  for (std::size_t i = 0, j = 0; i < n && j < m;) {
    const std::uint64_t ha = a[fromA + inA[i]].hash, hb = b[fromB + inB[j]].hash;
    if (ha < hb) {
      ++i;
    } else if (hb < ha) {
      ++j;
    } else {
      // Equal hashes, in the order the calls came: the k-th of either with the k-th of the other.
      if (before.same(a[fromA + inA[i]], after, b[fromB + inB[j]])) partner[inB[j]] = inA[i];
      ++i;
      ++j;
    }
  }
  return partner;
}

// The longest run of pairs whose calls come in the same order in both frames: the longest
// rising run of partners, found by patience in n log n. Returns which calls of `after` it keeps.
std::vector<bool> FrameRecord::keptInOrder(const std::vector<int>& partner) {
  std::vector<int> tails;                     // calls of `after` ending the best run of each length
  std::vector<int> link(partner.size(), -1);  // the call before it in its run
  for (std::size_t j = 0; j < partner.size(); ++j) {
    if (partner[j] < 0) continue;
    const auto at = std::lower_bound(tails.begin(), tails.end(), partner[j],
                                     [&](int tail, int value) { return partner[tail] < value; });
    if (at != tails.begin()) link[j] = *(at - 1);
    if (at == tails.end())
      tails.push_back(static_cast<int>(j));
    else
      *at = static_cast<int>(j);
  }
  std::vector<bool> kept(partner.size(), false);
  for (int j = tails.empty() ? -1 : tails.back(); j >= 0; j = link[j]) kept[j] = true;
  return kept;
}

Damage FrameRecord::changes(const FrameRecord& before, Calls inBefore, const FrameRecord& after, Calls inAfter) {
  Damage damage(after.frame_);
  if (!(before.frame_ == after.frame_) || !(before.clear_ == after.clear_)) {
    damage.addAll();
    return damage;
  }
  const auto& a = before.calls_;
  const auto& b = after.calls_;
  const std::size_t firstA = inBefore.from, firstB = inAfter.from;
  const std::size_t sizeA = inBefore.to - firstA, sizeB = inAfter.to - firstB;
  // Most frames change a few calls in place: skip the equal start and end first.
  std::size_t head = 0;
  while (head < sizeA && head < sizeB && before.same(a[firstA + head], after, b[firstB + head])) ++head;
  std::size_t tail = 0;
  while (tail < sizeA - head && tail < sizeB - head &&
         before.same(a[inBefore.to - 1 - tail], after, b[inAfter.to - 1 - tail]))
    ++tail;
  const std::size_t n = sizeA - head - tail, m = sizeB - head - tail;
  const std::size_t restA = firstA + head, restB = firstB + head;
  const std::vector<int> partner = pairSameCalls(before, restA, n, after, restB, m);
  const std::vector<bool> keptB = keptInOrder(partner);
  std::vector<bool> keptA(n, false);
  for (std::size_t j = 0; j < m; ++j)
    if (keptB[j]) keptA[static_cast<std::size_t>(partner[j])] = true;
  // Between two kept calls, the calls either frame has there: the k-th of each is most often
  // one sprite that moved or changed in place, and where the two overlap they make one part.
  std::vector<PixelRect> changed;
  for (std::size_t i = 0, j = 0; i < n || j < m; ++i, ++j) {
    const std::size_t fromA = i, fromB = j;
    while (i < n && !keptA[i]) ++i;
    while (j < m && !keptB[j]) ++j;
    for (std::size_t k = 0; fromA + k < i || fromB + k < j; ++k) {
      const bool inA = fromA + k < i, inB = fromB + k < j;
      const PixelRect was = inA ? a[restA + fromA + k].bounds : PixelRect{};
      const PixelRect is = inB ? b[restB + fromB + k].bounds : PixelRect{};
      if (was.intersects(is)) {
        changed.push_back(was.unitedWith(is));
      } else {
        if (inA) changed.push_back(was);
        if (inB) changed.push_back(is);
      }
    }
  }
  damage.addEach(changed);
  damage.settle(kMaxParts);
  damage.preferWhole();
  return damage;
}

}  // namespace stage
