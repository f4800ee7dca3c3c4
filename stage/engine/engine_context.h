// What one engine keeps: the director and the main queue, the files, the fonts, the caches,
// the settings store, the audio backend, the host bridge and the workers that decode pictures
// and write captures. The running Engine owns one and tears it down in one order, so nothing
// one engine did is seen by the next. With no engine running (a test of one part of the
// engine) a standing one is made on first use; an engine starting drops it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct json_t;

namespace stage {

class Audio;
class Bridge;
class CaptureWriter;
class DecodePool;
class Director;
class Files;
class Fonts;
class MainQueue;
class ReadAhead;
class SettingsStore;
class TextureCache;
struct TimelineData;

struct EngineContext {
  EngineContext();
  // The scenes go first, while everything they use still exists; then the rest in the
  // reverse of the order below.
  ~EngineContext();
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // Work for the main thread, posted from any thread; it outlives every director of the
  // engine, so a worker handed it never holds a dead one.
  std::unique_ptr<MainQueue> mainQueue;
  std::unique_ptr<Files> files;
  // Their workers are handed what they need; none reaches back into the context.
  std::unique_ptr<DecodePool> decodes;
  std::unique_ptr<CaptureWriter> captures;
  // The gettext domain of the grown-up texts (empty: texts stay as given) and the player's
  // language.
  std::string textDomain;
  std::string textLanguage;
  // Parsed layout timelines by resolved path; a file without one is remembered as null.
  std::unordered_map<std::string, std::shared_ptr<const TimelineData>> timelines;
  // Parsed layout files by resolved path, shared by the layout reader and the timelines.
  std::unordered_map<std::string, std::shared_ptr<const json_t>> layouts;
  // The files of the scenes one tap away, read between frames.
  std::unique_ptr<ReadAhead> readAhead;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<Audio> audio;
  std::unique_ptr<Bridge> bridge;
  // The node tree's stamps: the order children arrived in (siblings of one z-order are drawn
  // in it) and a count of edits (a timeline looks its nodes up again only after one).
  std::uint64_t nodeArrivals = 0;
  std::uint64_t treeEdits = 0;
  // Hears every capture's completion just before the caller does (the headless trace).
  std::function<void(bool ok, const std::string& path)> captureObserver;
  std::unique_ptr<Director> director;
};

// The context the engine's calls run in: the running engine's, or the standing one. Main thread
// only: a worker is handed what it needs instead.
EngineContext& engineContext();

// For Engine alone: `context` becomes the one calls run in (the standing one is dropped
// first); null when the engine stops. False, and nothing changed, while another engine's
// context is in use: two engines at once would share one director, store and bridge.
bool useEngineContext(EngineContext* context);

}  // namespace stage
