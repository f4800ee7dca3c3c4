// Every asset name the hair salon's code uses, so the asset check can prove each is baked.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tutu {

namespace hair_salon_assets {
// Layouts and their timelines.
inline constexpr const char* layout = "hairSalon.csb";
// Two layouts serve four dancers: girl_ and girlM2_ play this one's timeline, girlM_ and girl2_
// the next one's.
inline constexpr const char* girl = "girlForSaloon.csb";
inline constexpr const char* girlM = "girlForSaloonM.csb";
inline constexpr const char* curtains = "hSaloonCurtins_0.csb";
inline constexpr const char* toolBar = "hairBtns.csb";
// A bar of its own, for the catalogues; it comes in only after the germs are gone.
inline constexpr const char* styleBar = "hairBtns_0.csb";
// The moving hint, which runs while a tool is held and stops at the first rub on the head.
inline constexpr const char* hint = "indication.csb";
inline constexpr const char* germs = "germs.csb";
// Effects the scene makes itself.
inline constexpr const char* completionBurst = "particles/explosion.plist";
// Sounds.
inline constexpr const char* buttonSound = "sounds/selection.mp3";
// Played when a tool whose table entry asks for it is finished, and again when the last germ goes.
inline constexpr const char* completion = "sounds/completion.mp3";
// Opens the finishing sequence of every tool, before the tool flies off.
inline constexpr const char* stars = "sounds/star-particles-2.mp3";
inline constexpr const char* drop = "sounds/spa/drop.mp3";
inline constexpr const char* shampooing = "sounds/hairStyle/shampoo_use.mp3";
inline constexpr const char* shower = "sounds/spa/shower.mp3";
inline constexpr const char* towel = "sounds/spa/towel.mp3";
inline constexpr const char* steamer = "sounds/spa/steamer.mp3";
inline constexpr const char* combing = "sounds/hairStyle/comb.mp3";
// Used for the fourth germ; the first and third share germKilled1 and the second has germKilled2.
inline constexpr const char* germKilled = "sounds/hairStyle/germ-killed.mp3";
inline constexpr const char* germKilled1 = "sounds/hairStyle/germ-killed-2 (1).mp3";
inline constexpr const char* germKilled2 = "sounds/hairStyle/germ-killed-2 (2).mp3";
// Played as the picture lands on the head, not when the icon is tapped.
inline constexpr const char* styleChosen = "sounds/hairStyle/hair-design-select.mp3";
inline constexpr const char* expression1 = "sounds/expression/1.mp3";
// Besides any use in the tables, this one follows the catalogue's own expression each time a style
// lands.
inline constexpr const char* expression2 = "sounds/expression/2.mp3";
inline constexpr const char* expression3 = "sounds/expression/3.mp3";
inline constexpr const char* expression4 = "sounds/expression/4.mp3";
inline constexpr const char* expression5 = "sounds/expression/5.mp3";
inline constexpr const char* expression6 = "sounds/expression/6.mp3";
inline constexpr const char* expression7 = "sounds/expression/7.mp3";
inline constexpr const char* expression8 = "sounds/expression/8.mp3";
// The dancer's voice: a line as each tool arrives, another as it leaves done.
inline constexpr const char* shampooReady = "sounds/hairStyle/speaking/shampoo.mp3";
inline constexpr const char* showerReady = "sounds/hairStyle/speaking/shower.mp3";
inline constexpr const char* towelReady = "sounds/hairStyle/speaking/towel.mp3";
inline constexpr const char* dryerReady = "sounds/hairStyle/speaking/dryer.mp3";
inline constexpr const char* combReady = "sounds/hairStyle/speaking/comb.mp3";
// Four such lines serve five tools, as the towel has none; the finishing sequence accepts a null
// voice for that reason.
inline constexpr const char* shampooDone = "sounds/hairStyle/speaking/shampoo-done.mp3";
inline constexpr const char* showerDone = "sounds/hairStyle/speaking/shower-done.mp3";
inline constexpr const char* dryerDone = "sounds/hairStyle/speaking/dryer-done.mp3";
inline constexpr const char* combDone = "sounds/hairStyle/speaking/comb-done.mp3";

// The pictures of style n (1..6) of catalogue k (1..6): the layer in front of her face and the
// layer behind her head.
inline std::string stylePicture(int catalogue, int style) {
  // Both numbers count from 1, so catalogue 2 and style 3 give "hair2/3.png". Callers that hold
  // the zero-based styleIndex_ must add 1 first.
  return "hair" + std::to_string(catalogue) + "/" + std::to_string(style) + ".png";
}
// The same folder with a "b" before the number: catalogue 2 and style 3 give "hair2/b3.png".
inline std::string styleBackPicture(int catalogue, int style) {
  return "hair" + std::to_string(catalogue) + "/b" + std::to_string(style) + ".png";
}
}  // namespace hair_salon_assets

// The 39 fixed names, with the size worked out from the list. Nothing ties it to the constants
// above, so a new constant has to be added here by hand or the list will not contain it.
inline constexpr std::array kHairSalonAssets = {
    hair_salon_assets::layout,       hair_salon_assets::girl,        hair_salon_assets::girlM,
    hair_salon_assets::curtains,     hair_salon_assets::toolBar,     hair_salon_assets::styleBar,
    hair_salon_assets::hint,         hair_salon_assets::germs,       hair_salon_assets::completionBurst,
    hair_salon_assets::buttonSound,  hair_salon_assets::completion,  hair_salon_assets::stars,
    hair_salon_assets::drop,         hair_salon_assets::shampooing,  hair_salon_assets::shower,
    hair_salon_assets::towel,        hair_salon_assets::steamer,     hair_salon_assets::combing,
    hair_salon_assets::germKilled,   hair_salon_assets::germKilled1, hair_salon_assets::germKilled2,
    hair_salon_assets::styleChosen,  hair_salon_assets::expression1, hair_salon_assets::expression2,
    hair_salon_assets::expression3,  hair_salon_assets::expression4, hair_salon_assets::expression5,
    hair_salon_assets::expression6,  hair_salon_assets::expression7, hair_salon_assets::expression8,
    hair_salon_assets::shampooReady, hair_salon_assets::showerReady, hair_salon_assets::towelReady,
    hair_salon_assets::dryerReady,   hair_salon_assets::combReady,   hair_salon_assets::shampooDone,
    hair_salon_assets::showerDone,   hair_salon_assets::dryerDone,   hair_salon_assets::combDone,
};

// The fixed names and the 72 style pictures, built once and kept for the whole run.
inline const std::vector<const char*>& hairSalonAssetNames() {
  // Owns the text that the second list points into. It has to be static, and must not change after
  // it is built, or the pointers in names would dangle.
  static const std::vector<std::string> pictures = [] {
    std::vector<std::string> all;
    // The limits are written out here and not taken from kCatalogueCount and kStylesPerCatalogue,
    // so a change to those has to be repeated: 6 x 6 styles x 2 pictures = 72.
    for (int k = 1; k <= 6; ++k)
      for (int n = 1; n <= 6; ++n) {
        // Front and back go in as a pair, so the list runs "hair1/1.png", "hair1/b1.png",
        // "hair1/2.png" and so on.
        all.push_back(hair_salon_assets::stylePicture(k, n));
        all.push_back(hair_salon_assets::styleBackPicture(k, n));
      }
    // Handing the vector over does not copy the strings, and no pointer into them has been taken
    // yet.
    return all;
  }();
  // Initialised after pictures, which it reads; being static, pictures needs no capture in the
  // lambda.
  static const std::vector<const char*> names = [] {
    // Copies pointers only: the fixed names are string literals and live for the whole run.
    std::vector<const char*> all(kHairSalonAssets.begin(), kHairSalonAssets.end());
    // Each pointer stays valid as long as its string in pictures is neither changed nor moved,
    // giving 39 + 72 = 111 names in all.
    for (const std::string& p : pictures) all.push_back(p.c_str());
    return all;
  }();
  // A reference to the one shared list, so callers may keep it, and later calls build nothing.
  return names;
}

}  // namespace tutu
