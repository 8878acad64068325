#include "engine/physics/box2d/apart_contacts.h"

#if DRIBO_OWN_BOX2D
#include <box2d/b2_world.h>
#endif

namespace engine {

#if DRIBO_OWN_BOX2D

// Box2D's own switch: it decides deep inside b2World::Step, with no world to ask.
bool SetBox2DSkipsApartContacts(bool on) {
  b2_toiSkipsApartBoxes = on;
  return true;
}

bool Box2DSkipsApartContacts() {
  return b2_toiSkipsApartBoxes;
}

#else

bool SetBox2DSkipsApartContacts(bool on) {
  return !on;
}

bool Box2DSkipsApartContacts() {
  return false;
}

#endif

}  // namespace engine
