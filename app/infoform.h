#pragma once

#include "records/recorddata.h"

#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
struct AppSettings;
struct TransformerKey;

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
    /// The nameplate values of the analysis (the analysis panel reads them):
    /// the form fills them from an earlier test and watches their edits.
    QComboBox *vectorGroup = nullptr; ///< CouplageCombo
    QSpinBox *tapPosition = nullptr; ///< PriseSpin
    QDoubleSpinBox *tapStep = nullptr; ///< PasSpin
    QLineEdit *uk = nullptr; ///< UkEdit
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

    /// The substation and transformer number typed, as a key.
    TransformerKey transformer() const;

    /// The values a transformer's earlier test gives a new one.
    enum Nameplate {
        Fabricant,
        Puissance,
        TensionHt1,
        TensionBt,
        Fusible,
        VectorGroup,
        TapPosition,
        TapStep,
        Uk,
        NameplateCount
    };
    /// From now on no field counts as edited by the technician (after
    /// "Nouveau", or once a record is shown).
    void resetEdits();
    /// Whether the technician changed field since resetEdits(); what the
    /// program writes into it does not count.
    bool isEdited(Nameplate field) const { return m_edited[size_t(field)]; }
    /// Writes from's nameplate values into the fields the technician has not
    /// edited (an empty text leaves a listed box as it is): how many it wrote.
    int fillNameplate(const RecordData &from);

private:
    enum List { ListPuissance, ListTensionHt1, ListTensionBt, ListFabricant, ListFusible, ListCount };

    void watchEdits();
    void markEdited(Nameplate field);

    static QStringList listOf(const AppSettings &settings, int list);
    void select(int list, const QString &value);

    InfoFormWidgets m_w;
    std::array<QComboBox *, ListCount> m_combo {};
    /// How many entries of each box come from the configuration file; any
    /// after them were brought by a record.
    std::array<int, ListCount> m_listed {};
    std::array<bool, NameplateCount> m_edited {};
    /// The program itself is writing into the fields.
    bool m_filling = false;
};
