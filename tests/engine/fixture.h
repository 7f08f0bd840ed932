// Shared pieces of the engine tests: a throw-away asset folder and a scene to hang nodes on.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/testing/harness.h"

namespace enginetest {

// A temporary asset folder. Images are PNG headers only: the headless backend reads sizes from them.
class TempAssets {
 public:
  TempAssets() {
    char tmpl[] = "/tmp/engine-test-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
  }
  ~TempAssets() { std::filesystem::remove_all(dir_); }
  const std::string& dir() const { return dir_; }

  void png(const std::string& name, unsigned w, unsigned h) const {
    unsigned char bytes[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
      bytes[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    write(name, std::string(reinterpret_cast<char*>(bytes), sizeof bytes));
  }
  void write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
  }

 private:
  std::string dir_;
};

// A harness over a TempAssets folder with a plain scene and layer running.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.png("a.png", 100, 50);
    assets.png("b.png", 40, 40);
    assets.write("click.mp3", std::string("\xff\xfb\x90\x00", 4));  // an MPEG frame header
    harness = std::make_unique<engine::testing::Harness>(engine::Size{1024, 768}, assets.dir());
    auto scene = engine::Scene::create();
    auto made = std::make_unique<engine::Layer>();
    made->init();
    layer = scene->addChild(std::move(made));
    harness->run(std::move(scene));
  }
  void TearDown() override { harness.reset(); }

  // Adds a node to the running layer and returns it.
  template <class T>
  T* add(std::unique_ptr<T> node, int z = 0) {
    return layer->addChild(std::move(node), z);
  }

  TempAssets assets;
  std::unique_ptr<engine::testing::Harness> harness;
  engine::Layer* layer = nullptr;
};

}  // namespace enginetest
