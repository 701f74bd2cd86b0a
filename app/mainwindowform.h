/*
 * Declares Ui::MainWindow, which holds one public raw pointer for each action, menu, layout and
 * widget of the main window, plus parallel arrays for the test rows. The pointers stay
 * uninitialized until setupUi fills them, and retranslateUi reads them, so setupUi must come
 * first. The class has no constructor or destructor; the Qt objects it points to are owned through
 * their Qt parents.
 */
#pragma once

// The main window's form, written in code: every action, menu, layout and
// widget under the object name the rest of the program reaches it by.

#include <QtWidgets>

// A forward declaration is enough for the pointer member; the .cpp includes the full Qwt header.
class QwtPlot;

namespace Ui {

class MainWindow
{
public:
    // Number of test rows; it sizes the four row arrays and bounds retranslateUi's loop. setupUi
    // makes one explicit rowLayout call per row, so changing this value also needs matching calls
    // and named members.
    static constexpr int kTests = 19;

    // All of these get their text from retranslateUi except the four language actions, which
    // setupUi names once.
    QAction *actionOuvrir, *actionEnregistrer, *actionQuitter, *actionTelecharger, *actionImprimer,
        *actionTemps_de_Coupure_du_KVX2, *actionChoix_de_la_gamme_au_d_marrage, *actionUSB_recherche_automatique,
        *actionFrancais, *actionEnglish, *actionNorsk, *actionSvensk, *actionMise_jour_firmware, *actionDocumentation,
        *action_propos_de_DAXO_SA, *actionDebug, *actionChoix_du_type_de_batterie, *actionOuvrir_fichier_debug,
        *actionPatch_court_circuit;
    // MainWidget becomes the central widget; PrintWidget, inside it, holds every section below the
    // menu bar.
    QWidget *MainWidget, *PrintWidget;
    QHBoxLayout *horizontalLayout_3, *RootLayout, *TitleLayout, *horizontalLayout_5, *horizontalLayout_2,
        *horizontalLayout_4, *GraphGroupBox, *horizontalLayout, *horizontalLayout_6;
    QVBoxLayout *MainLayout, *verticalLayout_2, *verticalLayout, *verticalLayout_4, *verticalLayout_3;
    QLabel *LabelLogo, *LabelProduct;
    QSpacerItem *horizontalSpacer;
    QGroupBox *FormGroupBox, *TestGroupBox, *GraphGroupBox_2, *infoBox, *CommentGroupBox;
    QGridLayout *gridLayout_2;
    QLabel *NameLabel, *VendorLabel, *NamePosteLabel, *PowerLabel, *NumTranfoLabel, *TensionHT1Label, *DateLabel,
        *SecondBtLabel1, *CodeGDOLabel, *FuseLabel;
    QLineEdit *NameEdit, *NamePosteEdit, *NumTranfoEdit, *CodeGDOEdit;
    QComboBox *VendorCombo, *PuissanceCombo, *TensionHT1Combo, *TensionBtCombo, *FuseCombo;
    QDateEdit *DateEdit;
    QFormLayout *FormTest1_9, *FormTest10_18;
    QHBoxLayout *LayoutT1, *LayoutT2, *LayoutT3, *LayoutT4, *LayoutT5, *LayoutT6, *LayoutT7, *LayoutT8, *LayoutT9,
        *LayoutT10, *LayoutT11, *LayoutT12, *LayoutT13, *LayoutT14, *LayoutT15, *LayoutT16, *LayoutT17, *LayoutT18,
        *LayoutT19;
    QLabel *TextT1, *TextT2, *TextT3, *TextT4, *TextT5, *TextT6, *TextT7, *TextT8, *TextT9, *TextT10, *TextT11,
        *TextT12, *TextT13, *TextT14, *TextT15, *TextT16, *TextT17, *TextT18, *TextT19;
    QLabel *IconT1, *IconT2, *IconT3, *IconT4, *IconT5, *IconT6, *IconT7, *IconT8, *IconT9, *IconT10, *IconT11,
        *IconT12, *IconT13, *IconT14, *IconT15, *IconT16, *IconT17, *IconT18, *IconT19;
    QLineEdit *Test1Edit, *Test2Edit, *Test3Edit, *Test4Edit, *Test5Edit, *Test6Edit, *Test7Edit, *Test8Edit,
        *Test9Edit, *Test10Edit, *Test11Edit, *Test12Edit, *Test13Edit, *Test14Edit, *Test15Edit, *Test16Edit,
        *Test17Edit, *Test18Edit, *TesT19Edit;
    QwtPlot *reponsePlot;
    QLabel *LabelRange, *label, *LabelRapportL1, *LabelRapportL2, *LabelRapportL3;
    QLineEdit *le_gamme, *leratio, *EditRapportL1, *EditRapportL2, *EditRapportL3;
    QPlainTextEdit *CommentText;
    QMenuBar *MenuBar;
    QMenu *menuFichier, *menuConfiguration, *menuLangue, *menuAide;
    QStatusBar *StatusBar;

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);

    /// The same 19 test rows as arrays, index = wire number - 1.
    QHBoxLayout *layoutRow[kTests];
    // Entry i of each array points at the same object as the named member for test i + 1; for
    // example, numberRow[0] is TextT1 and nameRow[18] is TesT19Edit.
    QLabel *numberRow[kTests];
    QLabel *iconRow[kTests];
    QLineEdit *nameRow[kTests];
};

} // namespace Ui
