#pragma once
// The nine options of a send, kept while the program runs.  The send-to dialog
// writes them to the base's settings (section "Texte"); they are read back from
// the same keys when a base opens, a key never written giving the usual value.
#include <array>

namespace velarin {

class AppSettings;

struct SendOptions {
    bool protection = true;       // "AvecProt"
    bool legalNumbering = true;   // "AvecNumLeg"
    bool forceNormal = false;     // "ForceNormal"
    bool titlesOnly = false;      // "PasDeTexte"
    bool identifier = false;      // "IdéeCluq"
    bool managedKeys = false;     // "ClefsGérées"
    bool reference = false;       // "RefIdée"
    bool referenceDetail = false; // "RefIdéeDétail"
    bool object = false;          // "Objet"
    // Beside the nine: a document open in this person's LibreOffice receives
    // the ideas there, at the person's cursor ("InsérerLibreOffice").
    bool insertLive = true;

    static constexpr int kCount = 9;
    // The flags in the order of the send-to dialog's check boxes.
    std::array<bool*, kCount> flags();
    std::array<bool, kCount> values() const;

    void read(const AppSettings& settings);
    void write(const AppSettings& settings) const;

    bool operator==(const SendOptions&) const = default;
};

} // namespace velarin
