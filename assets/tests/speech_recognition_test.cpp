// The spoken introductions as a listener who does not know the voice hears them: an off-the-shelf
// recogniser (pocketsphinx, US English) on each shipped file, decoded and brought to 16 kHz mono.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Word {
  const char* file;
  const char* words;
};
const Word kWords[] = {
    {"EyeBrow.mp3", "eyebrows"},       {"Eyeshadow.mp3", "eye shadow"}, {"iball.mp3", "eye color"},
    {"Eyeliner.mp3", "eyeliner"},      {"Lipstick1.mp3", "lipstick"},   {"hairstyle (1).mp3", "hairstyle"},
    {"Blusher.mp3", "blusher"},        {"Dresup1.mp3", "dresses"},      {"Shoes (2).mp3", "shoes"},
    {"Bracletvocal.mp3", "bracelets"},
};

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string run(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    if (pclose(p) != 0) ADD_FAILURE() << "failed: " << cmd;
  } else {
    ADD_FAILURE() << "cannot run: " << cmd;
  }
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

std::string withoutSpaces(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

class Recogniser : public testing::Test {
 protected:
  // A folder per test: ctest runs the tests of this file side by side.
  void SetUp() override {
    dir_ = fs::path(LUMARINE_TEST_TMP) /
           (std::string("recogniser-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The model's dictionary lacks "blusher"; everything else is said as the dictionary says it.
    std::ifstream full(std::string(LUMARINE_SPHINX_MODEL) + "/cmudict-en-us.dict");
    std::map<std::string, std::string> prons = {{"blusher", "B L AH SH ER"}};
    std::vector<std::string> needed;
    for (const Word& w : kWords) {
      std::istringstream parts(w.words);
      for (std::string part; parts >> part;) needed.push_back(part);
    }
    std::ofstream dict(dir_ / "words.dict");
    for (std::string line; std::getline(full, line);) {
      const std::string head = line.substr(0, line.find(' '));
      const std::string base = head.substr(0, head.find('('));
      if (std::find(needed.begin(), needed.end(), base) != needed.end()) dict << line << '\n';
    }
    for (const auto& [word, pron] : prons) dict << word << ' ' << pron << '\n';
    std::ofstream gram(dir_ / "words.gram");
    gram << "#JSGF V1.0;\ngrammar words;\npublic <word> = ";
    for (std::size_t i = 0; i < std::size(kWords); ++i) gram << (i ? " | " : "") << kWords[i].words;
    gram << ";\n";
  }

  // The shipped MP3 as the recogniser's model wants it: 16 kHz, mono, 16 bits. sox dithers with
  // fresh noise on every run unless told not to, and the recogniser's answer on a word at the edge
  // of its understanding changes with that noise.
  std::string prepared(const Word& w) const {
    const fs::path decoded = dir_ / (std::string(w.file) + ".44k.wav"),
                   wav = dir_ / (std::string(w.file) + ".wav");
    if (!fs::exists(wav)) {
      run(quoted(LUMARINE_LAME) + " --quiet --decode " +
          quoted(std::string(LUMARINE_ASSET_DIR) + "/" + w.file) + " " + quoted(decoded.string()));
      run(quoted(LUMARINE_SOX) + " -D " + quoted(decoded.string()) + " -r 16000 -c 1 -b 16 " +
          quoted(wav.string()));
    }
    return wav.string();
  }

  std::string recognise(const Word& w, const std::string& vocabulary) const {
    const std::string model = LUMARINE_SPHINX_MODEL;
    return run(quoted(LUMARINE_POCKETSPHINX) + " -infile " + quoted(prepared(w)) + " -hmm " +
               quoted(model + "/en-us") + " " + vocabulary + " -logfn /dev/null 2>/dev/null");
  }

  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

// Told the game's ten words, the recogniser must pick the right one for every file: a word it
// mixes up with another (or hears as nothing) is a word a child may mix up too.
TEST_F(Recogniser, PicksEveryWordAmongTheTen) {
  const std::string vocabulary =
      "-dict " + quoted((dir_ / "words.dict").string()) + " -jsgf " + quoted((dir_ / "words.gram").string());
  for (const Word& w : kWords) EXPECT_EQ(recognise(w, vocabulary), w.words) << w.file;
}

// With its whole vocabulary (over a hundred thousand words) it must still understand most of them.
TEST_F(Recogniser, UnderstandsMostWordsWithoutAList) {
  const std::string model = LUMARINE_SPHINX_MODEL;
  const std::string vocabulary =
      "-dict " + quoted(model + "/cmudict-en-us.dict") + " -lm " + quoted(model + "/en-us.lm.bin");
  int understood = 0;
  std::string heard;
  for (const Word& w : kWords) {
    const std::string h = recognise(w, vocabulary);
    // "eyeshadow" and "hair style" are the words, written another way.
    if (withoutSpaces(h) == withoutSpaces(w.words)) ++understood;
    heard += std::string("\n  ") + w.words + ": \"" + h + "\"";
  }
  EXPECT_GE(understood, 6) << "heard:" << heard;
}

}  // namespace
