/*
 * Each load flips ReturnFlag, choosing Start when it was 0 and Return otherwise.
 */
#include "app/SharedValues.h"

SharedValues::MainLayout SharedValues::mainWindowLoaded() {
    if (ReturnFlag == 0) {
        ReturnFlag = 1;
        return MainLayout::Start;
    }
    ReturnFlag = 0;
    return MainLayout::Return;
}
