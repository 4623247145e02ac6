#pragma once

#include "catalogue/CatalogueStore.h"
#include "catalogue/LoadedSettings.h"

// The outcome of the pages' writes to the settings file, told to the user:
// a refused write shows message 16 once, until a write succeeds or the
// settings are read again.
class SettingsWrites {
public:
    explicit SettingsWrites(const LoadedSettings &loaded) : m_loaded(loaded) {}

    // Reports the outcome and returns it.
    bool report(bool accepted);
    void report(WriteResult result);
    // The settings were read again: the next refusal is reported.
    void reset() { m_refusalShown = false; }
    bool refusalShown() const { return m_refusalShown; }

private:
    const LoadedSettings &m_loaded;
    bool m_refusalShown = false;
};
