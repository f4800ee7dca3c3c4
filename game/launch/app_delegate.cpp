// Launch, background and foreground.
#include "game/launch/app_delegate.h"

#include "game/core/host_messages.h"
#include "game/front/policy.h"
#include "protocol/settings_keys.h"
#include "stage/bridge/bridge.h"
#include "stage/director/director.h"
#include "stage/resource/files.h"
#include "stage/store/settings_store.h"

namespace tutu {

void configureLaunch() {
  stage::Director& director = stage::director();
  director.setAnimationInterval(kFrameInterval);
  director.view().setDesignResolution({kDesignWidth, kDesignHeight});
  stage::files().clearSearchFolders();
  for (const char* folder : kSearchFolders) stage::files().addSearchFolder(folder);
}

bool AppDelegate::applicationDidFinishLaunching() {
  stage::Director& director = stage::director();
  // The window (the "thisGame" view) is the platform's and already exists here.
  configureLaunch();
  stage::bridge().setReplyHandler(handleHostReply);

  auto policy = Policy::createScene();  // writes the launch defaults
  write(keys::isAdLoaded, false);
  write(keys::unityAdLoaded, false);
  SendMessageWithParams(messages::loadAdMobBanner);
  director.runWithScene(std::move(policy));
  return true;
}

// A phone may end a backgrounded app without another frame: what the child did is saved now.
void AppDelegate::applicationDidEnterBackground() {
  stage::director().pause();
  stage::settings().flush();
}
void AppDelegate::applicationWillEnterForeground() { stage::director().resume(); }

}  // namespace tutu
