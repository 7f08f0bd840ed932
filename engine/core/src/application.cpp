// Views are made by name at the director's visible size.
#include "engine/application.h"

#include "engine/director.h"

namespace engine {

std::unique_ptr<GLView> GLView::create(const std::string& name) {
  const Director* d = Director::current();
  return std::make_unique<GLView>(name, d ? d->visibleSize() : Size{});
}

}  // namespace engine
