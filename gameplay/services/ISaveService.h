#pragma once
// Saving as gameplay asks for it: the application's save service implements it.

#include <optional>

#include "framework/services/IService.h"
#include "gameplay/services/BoardSaveData.h"

class ISaveService : public Tolv::Framework::Services::IService {
public:
    // Writes every save record and the core persistence map now.
    virtual void SaveAll() = 0;
    // The stored town board, or none when there is no "board_data" record.
    virtual std::optional<BoardSaveData> LoadBoard() { return std::nullopt; }
};
