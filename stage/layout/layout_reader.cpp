// The layout reader: one builder per node kind, then the fields every kind shares.
#include "stage/layout/layout_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "stage/base/diagnostics.h"
#include "stage/layout/json_fields.h"
#include "stage/layout/parsed_files.h"
#include "stage/node/label.h"
#include "stage/node/sprite.h"
#include "stage/particle/particle_system.h"
#include "stage/resource/files.h"
#include "stage/text/texts.h"
#include "stage/ui/loading_bar.h"

namespace stage {

namespace {

using layout::Fields;
using layout::JsonPtr;
using layout::ReadError;

// Includes nest a few levels at most; deeper means a loop the name check missed.
constexpr std::size_t kMostIncludeDepth = 16;
// Includes in one whole build: a few files including each other many times over would grow
// the tree exponentially with the depth.
constexpr int kMostIncludes = 256;
constexpr float kDefaultFontSize = 24;

// One Build lives for a single loadLayout call and goes by reference through all the nested
// builders. An error set at any depth therefore stays visible on the way out, and each level
// returns null once it sees it.
struct Build {
  ReadError error;
  // A name is here only while its file is being built, so two siblings may include the same file;
  // only a file inside itself is refused.
  std::vector<std::string> files;  // the include chain, outermost first
  // Never counted down, unlike the chain above; the outermost file is not counted.
  int includes = 0;
};

std::unique_ptr<Node> buildFile(const std::string& name, Build& build);
std::unique_ptr<Node> buildNode(const json_t* object, const std::string& where, Build& build);

std::unique_ptr<Node> makeNode(Fields&, Build&) { return std::make_unique<Node>(); }

std::unique_ptr<Node> makeSprite(Fields& f, Build&) {
  const std::string picture = f.string("picture").value_or("");
  std::optional<Rect> rect;
  if (const json_t* r = f.array("rect")) {
    // Each number is read only if the one before it was valid, so a set h proves that all four
    // are. An array of three leaves x empty, and with it y, w and h.
    const auto x = json_array_size(r) == 4 ? layout::asNumber(json_array_get(r, 0)) : std::nullopt;
    const auto y = x ? layout::asNumber(json_array_get(r, 1)) : std::nullopt;
    const auto w = y ? layout::asNumber(json_array_get(r, 2)) : std::nullopt;
    const auto h = w ? layout::asNumber(json_array_get(r, 3)) : std::nullopt;
    if (!h) {
      f.error().set(f.where() + ".rect", "expected [x, y, w, h]");
      return nullptr;
    }
    rect = Rect{{*x, *y}, {*w, *h}};
  }
  const auto flipX = f.boolean("flipX"), flipY = f.boolean("flipY");
  // The defaults above cover absent fields; a field of the wrong type is caught here, before a
  // picture is asked for.
  if (f.error().failed()) return nullptr;
  std::unique_ptr<Sprite> sprite = rect ? Sprite::create(picture, *rect) : Sprite::create(picture);
  // The picture cache has said which picture is missing; the node keeps its place.
  if (!sprite) sprite = std::make_unique<Sprite>();
  sprite->setFlippedX(flipX.value_or(false));
  sprite->setFlippedY(flipY.value_or(false));
  return sprite;
}

std::unique_ptr<Node> makeParticle(Fields& f, Build&) {
  const std::string file = f.string("file").value_or("");
  const bool autoStart = f.boolean("autoStart").value_or(true);
  if (f.error().failed()) return nullptr;
  std::unique_ptr<ParticleSystem> particles = ParticleSystem::create(file);
  if (!particles) {  // already reported; an emitter of nothing keeps the node's place
    ParticleConfig none;
    none[ParticleKey::MaxParticles] = 0;
    particles = ParticleSystem::create(none);
  }
  if (!autoStart) particles->stop();
  return particles;
}

std::unique_ptr<Node> makeLoadingBar(Fields& f, Build&) {
  const std::string picture = f.string("picture").value_or("");
  const float percent = f.number("percent").value_or(0);
  const std::string direction = f.string("direction").value_or("left");
  if (f.error().failed()) return nullptr;
  // Checked before the bar is made, so the choice further down can treat whatever is not "right"
  // as "left".
  if (direction != "left" && direction != "right") {
    f.error().set(f.where() + ".direction", "expected \"left\" or \"right\"");
    return nullptr;
  }
  std::unique_ptr<LoadingBar> bar = LoadingBar::create(picture, percent);
  if (!bar) {
    bar = std::make_unique<LoadingBar>();
    // create() was given the percent, but a default-made bar was not, so it is set here.
    bar->setPercent(percent);
  }
  bar->setDirection(direction == "right" ? LoadingBar::Direction::Right : LoadingBar::Direction::Left);
  return bar;
}

std::unique_ptr<Node> makeText(Fields& f, Build&) {
  const std::string text = f.string("text").value_or("");
  const float fontSize = f.number("fontSize").value_or(kDefaultFontSize);
  const Color color = f.color("color").value_or(Color::white());
  if (f.error().failed()) return nullptr;
  // An absent size has already become 24 and passes; only a written zero or negative size ends
  // here.
  if (fontSize <= 0) {
    f.error().set(f.where() + ".fontSize", "expected a positive size");
    return nullptr;
  }
  // A layout's words are English; the player reads them in their language.
  return Label::create(tr(text), fontSize, color);
}

std::unique_ptr<Node> makeInclude(Fields& f, Build& build) {
  const auto file = f.string("file");
  // If "file" is there but has the wrong type, the error already set is the more exact one and is
  // kept.
  if (!file) {
    if (!build.error.failed()) build.error.set(f.where(), "an included layout needs a \"file\"");
    return nullptr;
  }
  // With the chain a, b open, b including a is refused. Names are compared as written, so a loop
  // that spells one file in different ways is stopped by the depth instead: with 16 files open,
  // the next include fails with the same message.
  if (std::find(build.files.begin(), build.files.end(), *file) != build.files.end() ||
      build.files.size() >= kMostIncludeDepth) {
    build.error.set(f.where(), "\"" + *file + "\" includes itself");
    return nullptr;
  }
  // Counted before the file is looked up: the 256th include passes and the 257th fails the whole
  // build.
  if (++build.includes > kMostIncludes) {
    build.error.set(f.where(), "more than " + std::to_string(kMostIncludes) + " included layouts in all");
    return nullptr;
  }
  return buildFile(*file, build);
}

using MakeFn = std::unique_ptr<Node> (*)(Fields&, Build&);

// What sets one kind apart from the others: its maker, and how applyCommon treats the node
// afterwards. A new kind needs a row in the table below and a maker with the MakeFn signature.
struct Kind {
  std::string_view name;
  MakeFn make;
  bool ownAnchor;  // false: keeps the anchor it was built with (an included root's)
  Vec2 anchor;
  // When true, a "size" in the file is still read but not applied.
  bool sizeFromContent;  // pictures and text know their own size
};

// The array length must match the rows: with a row too few, the last entry would have an empty
// name and a null maker, and a "kind" of "" would find it.
constexpr std::array<Kind, 7> kKinds = {{
    {"node", makeNode, true, {0, 0}, false},
    {"area", makeNode, true, {0, 0}, false},
    {"sprite", makeSprite, true, {0.5f, 0.5f}, true},
    {"particle", makeParticle, true, {0, 0}, false},
    {"loadingBar", makeLoadingBar, true, {0.5f, 0.5f}, true},
    {"text", makeText, true, {0.5f, 0.5f}, true},
    {"layout", makeInclude, false, {0, 0}, false},
}};

const Kind* kindByName(std::string_view name) {
  for (const Kind& k : kKinds)
    if (k.name == name) return &k;
  return nullptr;
}

// Every field applies only when given, so an include overrides just what it names.
void applyCommon(Node& node, Fields& f, const Kind& kind) {
  if (const auto name = f.string("name")) node.setName(*name);
  const auto x = f.number("x"), y = f.number("y");
  // One coordinate alone keeps the other: "x": 5 on an included root at (0, 7) gives (5, 7).
  if (x || y) node.setPosition(x.value_or(node.position().x), y.value_or(node.position().y));
  // Must come before the "anchor" field is read, so that an anchor in the file wins over the
  // kind's own.
  if (kind.ownAnchor) node.setAnchorPoint(kind.anchor);
  if (const auto anchor = f.pair("anchor")) node.setAnchorPoint(*anchor);
  if (const auto size = f.pair("size"); size && !kind.sizeFromContent) node.setContentSize({size->x, size->y});
  if (const auto scale = f.scale("scale")) node.setScale(scale->x, scale->y);
  if (const auto rotation = f.number("rotation")) node.setRotation(*rotation);
  // Clamped before rounding: 300 becomes 255, -5 becomes 0 and 127.6 becomes 128.
  if (const auto opacity = f.number("opacity"))
    node.setOpacity(static_cast<int>(std::lround(std::clamp(*opacity, 0.0f, 255.0f))));
  if (const auto visible = f.boolean("visible")) node.setVisible(*visible);
  if (const auto z = f.integer("z")) node.setLocalZOrder(*z);
  if (const auto tag = f.integer("tag")) node.setTag(*tag);
}

// Makes the node, applies the shared fields, then builds and attaches the children by recursion.
// The first failure returns null at every level, and the part of the tree already built is freed
// by its owners.
std::unique_ptr<Node> buildNode(const json_t* object, const std::string& where, Build& build) {
  if (!json_is_object(object)) {
    build.error.set(where, "expected a node object");
    return nullptr;
  }
  Fields f(object, where, build.error);
  const std::string kindName = f.string("kind").value_or("node");
  const Kind* kind = kindByName(kindName);
  if (!kind) {
    build.error.set(where + ".kind", "unknown kind \"" + kindName + "\"");
    return nullptr;
  }
  // For an include this returns the finished root of the other file, its own fields applied and
  // its children attached. The fields of the including object then go on top of it.
  std::unique_ptr<Node> node = kind->make(f, build);
  if (build.error.failed() || !node) return nullptr;
  applyCommon(*node, f, *kind);
  if (const json_t* children = f.array("children")) {
    for (std::size_t i = 0; i < json_array_size(children); ++i) {
      const json_t* item = json_array_get(children, i);
      // An item that is not an object yields no name, so it gets its index, and the recursive call
      // reports it. Under "menu.csb: root" a child named "play" becomes "menu.csb: root/play", and
      // an unnamed third child "menu.csb: root/[2]".
      const json_t* childName = json_object_get(item, "name");
      const std::string step = json_is_string(childName) ? json_string_value(childName) : "[" + std::to_string(i) + "]";
      std::string childWhere = where;
      childWhere += '/';
      childWhere += step;
      std::unique_ptr<Node> child = buildNode(item, childWhere, build);
      if (!child) return nullptr;
      // "parent" seats a child deeper in the tree, e.g. on a bone inside an included rig.
      Node* holder = node.get();
      if (const json_t* at = json_object_get(item, "parent")) {
        // The search starts at this node and sees included nodes and children attached earlier in
        // this loop, but not those later in the array.
        holder = json_is_string(at) ? node->findByPath(json_string_value(at)) : nullptr;
        if (!holder) {
          build.error.set(childWhere + ".parent", "expected the name path of a node below");
          return nullptr;
        }
      }
      // Read before the move, because C++ does not fix the order in which call arguments are
      // evaluated.
      const int z = child->localZOrder();
      holder->addChild(std::move(child), z);
    }
  }
  // applyCommon returns nothing, so a wrong type in a shared field or in "children" comes to light
  // only here.
  if (build.error.failed()) return nullptr;
  return node;
}

std::unique_ptr<Node> buildFile(const std::string& name, Build& build) {
  const std::string path = files().resolve(name);
  if (path.empty()) {
    build.error.set(name, "not found");
    return nullptr;
  }
  std::string parseError;
  const layout::SharedJson json = layout::parsedFile(path, parseError);
  if (!json) {
    build.error.set(name, parseError);
    return nullptr;
  }
  // Pushed only once the file has parsed, and popped whether or not the root could be built, so
  // the chain matches the files still open.
  build.files.push_back(name);
  // A file without a "root" passes null on, which buildNode reports as not being a node object.
  // The shared pointer keeps the JSON alive until the whole tree is built.
  std::unique_ptr<Node> root = buildNode(json_object_get(json.get(), "root"), name + ": root", build);
  build.files.pop_back();
  return root;
}

}  // namespace

// The builders only record an error; it is reported once, here, with the place it came from.
std::unique_ptr<Node> loadLayout(const std::string& name) {
  Build build;
  std::unique_ptr<Node> root = buildFile(name, build);
  if (build.error.failed()) {
    reportError("layout: " + build.error.message);
    return nullptr;
  }
  return root;
}

}  // namespace stage
