// Recipes of every sound: which file is which effect, drum, word or the music.
#include <string>
#include <utility>

#include "art/register.h"
#include "audio/mp3.h"
#include "audio/sounds.h"

namespace assets {
namespace {

struct DrumFile {
  const char* name;
  DrumHit hit;
};
// The pads' sounds change from lesson to lesson; in free jam f kicks, g snares, d is the hi-hat,
// s and z the high and floor toms and x rolls.
const DrumFile kDrums[] = {
    {"smotthdrum.mp3", DrumHit::Kick},      {"loop1.mp3", DrumHit::Snare},
    {"loop2.mp3", DrumHit::HiHat},          {"less2loop1.mp3", DrumHit::HighTom},
    {"lesso2loop2.mp3", DrumHit::FloorTom}, {"roll.mp3", DrumHit::Roll},
    {"drumbtn.mp3", DrumHit::MidTom},
};

struct Word {
  const char* name;
  const char* words;
};
// The introductions, spoken the first time a category is tapped.
const Word kWords[] = {
    {"EyeBrow.mp3", "Eyebrows"},       {"Eyeshadow.mp3", "Eye shadow"}, {"iball.mp3", "Eye color"},
    {"Eyeliner.mp3", "Eyeliner"},      {"Lipstick1.mp3", "Lipstick"},   {"hairstyle (1).mp3", "Hairstyle"},
    {"Blusher.mp3", "Blusher"},        {"Dresup1.mp3", "Dresses"},      {"Shoes (2).mp3", "Shoes"},
    {"Bracletvocal.mp3", "Bracelets"},
};

const char* const kEffects[] = {"Button.mp3", "button1.mp3",  "eyebrow.mp3", "iball1.mp3", "iliner.mp3",
                                "Lips.mp3",   "Hairclip.mp3", "Earings.mp3", "Blush.mp3",  "Dress.mp3",
                                "Shoes.mp3",  "Bottoms.mp3",  "beep3.mp3"};

Payload encodedAs(Sound s, Mp3Rate rate) {
  s.mp3 = rate;
  return Payload(std::move(s));
}

}  // namespace

void registerSoundAssets(Catalog& c, const Settings& s) {
  // The music is the longest job; it goes first so that it does not finish last.
  c.add("background4.mp3", [] { return encodedAs(makeMusicLoop(), kMusicMp3); });
  for (const Word& w : kWords)
    c.add(w.name, [&w, flite = s.flite] { return encodedAs(speak(flite, w.words), kSpeechMp3); });
  for (const DrumFile& d : kDrums) c.add(d.name, [&d] { return encodedAs(makeDrum(d.hit), kDrumMp3); });
  for (const char* e : kEffects) c.add(e, [e] { return encodedAs(makeEffect(e), kEffectMp3); });
}

}  // namespace assets
