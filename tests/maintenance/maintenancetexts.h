/*
 * Expected message-box records, each written as kind, title and text joined by '|', that tests
 * compare with the list the scripted services recorded.
 */
#pragma once

// The boxes the maintenance shows, as ScriptedUiServices records them.

#include <QString>

inline const QString kNoAnswer = QStringLiteral("critical|Erreur|L'appareil ne reponds pas. Verifier la liaison.");
inline const QString kUnsaved
    = QStringLiteral("question|Attention|Les donnees n'ont pas ete enregistrees. Voulez-vous les enregistrer ?");
inline const QString kEraseAsked = QStringLiteral(
    "warning|Effacement des enregistrements|Etes vous sur de supprimer tous les enregistrements du KELVORANTE2 ?");
