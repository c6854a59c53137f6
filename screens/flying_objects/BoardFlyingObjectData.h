#pragma once
// The icon of a board object (a collected drop) flying to the warehouse.

#include <string>

#include "ui_framework/flying_objects/FlyingObjectData.h"

class BoardFlyingObjectData : public Tolv::UISystem::FlyingObjectData {
public:
    /// The configuration id of the object to show.
    std::string objectId;
};

/// A collected event piece; nothing creates one yet.
class PieceCollectEventFlyingObjectData : public Tolv::UISystem::FlyingObjectData {
public:
    int amount = 0;
};
