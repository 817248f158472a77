#include "world/InputReceiver.h"

ENGINE_COMPONENT(InputReceiver);

InputReceiver* InputReceiver::instance = nullptr;

void InputReceiver::Awake() { instance = this; }

void InputReceiver::OnDestroy() {
    if (instance == this) instance = nullptr;
}
