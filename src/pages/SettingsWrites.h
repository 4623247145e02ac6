#pragma once

#include "catalogue/CatalogueStore.h"
#include "catalogue/LoadedSettings.h"

// The outcome of the pages' writes to the settings file, told to the user:
// every refused write shows message 16, so that no change the window shows
// is dropped without a word.
class SettingsWrites {
public:
    explicit SettingsWrites(const LoadedSettings &loaded) : m_loaded(loaded) {}

    // Reports the outcome and returns whether the write was taken.
    bool report(bool accepted);
    bool report(WriteResult result);

private:
    const LoadedSettings &m_loaded;
};
