#pragma once
// The farm cart, a walking actor. Only what the cart's animation states read
// exists so far; its own drive comes with the carrot field.
#include "world/Actor_Normal.h"

class Actor_CartDrive : public Actor_Normal {
public:
    float movingGap = 1;  // distance by which the cart stops short of the tapped point

    static void Describe(engine::Fields& f) {
        Actor_Normal::Describe(f);
        f("movingGap", &Actor_CartDrive::movingGap);
    }
};
