#pragma once
// Saving as gameplay asks for it: the application's save service implements it.

#include "framework/services/IService.h"

class ISaveService : public Tolv::Framework::Services::IService {
public:
    // Writes every save record and the core persistence map now.
    virtual void SaveAll() = 0;
};
