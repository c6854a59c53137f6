#pragma once
// Registers the screens' properties records by name, so panel sets and scene data can hold them.

class ScreenRecords {
public:
    ScreenRecords() = delete;
    static void Register();
};
