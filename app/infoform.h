#pragma once

#include "records/recorddata.h"

#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
struct AppSettings;

/// The widgets of the information form; the window owns them.
struct InfoFormWidgets
{
    QLineEdit *name = nullptr; ///< NameEdit
    QLineEdit *poste = nullptr; ///< NamePosteEdit
    QLineEdit *numTransfo = nullptr; ///< NumTranfoEdit
    QLineEdit *codeGdo = nullptr; ///< CodeGDOEdit
    QDateEdit *date = nullptr; ///< DateEdit
    QComboBox *puissance = nullptr; ///< PuissanceCombo
    QComboBox *tensionHt1 = nullptr; ///< TensionHT1Combo
    QComboBox *tensionBt = nullptr; ///< TensionBtCombo
    QComboBox *fabricant = nullptr; ///< VendorCombo
    QComboBox *fusible = nullptr; ///< FuseCombo
    /// The captions of the three fields a save needs, to name them.
    QLabel *nameLabel = nullptr;
    QLabel *posteLabel = nullptr;
    QLabel *numTransfoLabel = nullptr;
};

/// The identification of a test: the five lists offered from the
/// configuration file, the fields to and from a record, the proposed file
/// name. Values a record brings that the local lists lack are offered in
/// their box for as long as the record is shown, never written to the
/// configuration by opening.
class InfoForm
{
public:
    /// The most characters typed into an identification field (the fleet
    /// server's transformer keys hold as many).
    static constexpr int kTypedChars = 256;

    explicit InfoForm(const InfoFormWidgets &widgets);

    /// Appends each list of settings to its box, in file order.
    void fillLists(const AppSettings &settings);
    /// After a language change: the lists of settings (their "Autre", "Oui",
    /// "Non" in the new language), each box keeping its position; the date
    /// in the new language too (followDefaultLocale()).
    void refill(const AppSettings &settings);
    /// Today's date in the date field.
    void setToday();
    /// The date shown and its calendar in the default locale (the language
    /// just loaded), the field keeping every other property it has.
    void followDefaultLocale();

    /// The captions (without their colon) of the fields a save needs that are
    /// empty: surveyor, substation and transformer number.
    QStringList missingFields() const;
    /// "dir/poste_num_code.kv2", with the characters that cannot be in a
    /// file name replaced by "_".
    QString proposedFileName(const QString &dir) const;

    /// The identification part of record (the range belongs to the results).
    void toRecord(RecordData &record) const;
    void showRecord(const RecordData &record);

private:
    enum List { Puissance, TensionHt1, TensionBt, Fabricant, Fusible, ListCount };

    static QStringList listOf(const AppSettings &settings, int list);
    void select(int list, const QString &value);

    InfoFormWidgets m_w;
    std::array<QComboBox *, ListCount> m_combo {};
    /// How many entries of each box come from the configuration file; any
    /// after them were brought by a record.
    std::array<int, ListCount> m_listed {};
};
