/*
 * Builds the main window's whole widget tree in code and fills in its translatable texts. setupUi
 * creates the actions, then nests layouts from MainWidget down to PrintWidget. PrintWidget stacks
 * a title row, a five-row information grid, two columns of test rows, and a row holding the plot,
 * the ratio fields and a comment box; the menu bar, status bar and menus follow. Three file-local
 * helpers and several lambdas give each widget its parent, object name and shared font and size
 * settings. setupUi calls retranslateUi only after every member exists and then
 * connectSlotsByName, so retranslateUi must never run before setupUi.
 */
#include "mainwindowform.h"

#include <qwt_plot.h>

namespace {

// Starts from a default QFont and changes only what the arguments ask for: a pointSize above 0
// sets the size, a weight of 0 or more sets the weight, and antialias adds PreferAntialias. For
// example, makeFont(-1, -1) gives the application's default font with only the antialias strategy
// added, while makeFont(8, QFont::Bold) sets both size and weight.
QFont makeFont(int pointSize, int weight, bool antialias = true)
{
    QFont f;
    if (pointSize > 0)
        f.setPointSize(pointSize);
    if (weight >= 0)
        f.setWeight(weight);
    if (antialias)
        f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Creates a label owned by parent, so it is deleted with it; the text stays empty here and every
// caller's label gets its text in retranslateUi.
QLabel *formLabel(QWidget *parent, const char *name, const QFont &font)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    return l;
}

// Single-line field for the information grid, with a normal 10-point font and the same 22-pixel
// height cap that the combo boxes and date edit get.
QLineEdit *formEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaximumHeight(22);
    e->setFont(makeFont(10, QFont::Normal));
    return e;
}

// Combo for the information grid: not editable, so only listed items can be picked, with a
// 22-pixel cap and a 10-point font whose weight stays default because -1 is passed. No items are
// added here.
QComboBox *formCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setMaximumHeight(22);
    c->setFont(makeFont(10, -1));
    c->setEditable(false);
    c->setInsertPolicy(QComboBox::InsertAlphabetically);
    return c;
}

} // namespace

#include "testnames.inc"

namespace Ui {

// Run this before retranslateUi: it creates every member pointer, and retranslateUi dereferences
// them without checks. Everything created is parented to window, directly or through its children.
void MainWindow::setupUi(QMainWindow *window)
{
    // Keeps an object name the caller already gave the window; only an unnamed window gets
    // "MainWindow".
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow"));
    // Starting size is 832 x 824; the menu bar geometry below uses the same 832 width.
    window->resize(832, 824);
    // The window title is set once here, and retranslateUi does not change it.
    window->setWindowTitle(QStringLiteral("KELVORANTE 2"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/img/image/prisme.ico"), QSize(), QIcon::Normal, QIcon::Off);
    // The icon is applied only if the resource loaded and reports at least one size, so a missing
    // file leaves the default window icon in place.
    if (!icon.isNull() && !icon.availableSizes().isEmpty())
        window->setWindowIcon(icon);

    // Shared fonts: plainDefault is default size at normal weight, antialiasDefault changes only
    // the antialias strategy, and bold8 is 8-point bold for form labels and row numbers.
    const QFont plainDefault = makeFont(-1, QFont::Normal);
    const QFont antialiasDefault = makeFont(-1, -1);
    const QFont bold8 = makeFont(8, QFont::Bold);

    // Takes the member pointer by reference so each call writes the new action into the named
    // member; window becomes the action's parent and owner.
    auto action = [window](QAction *&a, const char *name, const QFont &font) {
        a = new QAction(window);
        a->setObjectName(QLatin1String(name));
        a->setFont(font);
    };
    action(actionOuvrir, "actionOuvrir", plainDefault);
    action(actionEnregistrer, "actionEnregistrer", plainDefault);
    action(actionQuitter, "actionQuitter", plainDefault);
    action(actionTelecharger, "actionTelecharger", makeFont(8, QFont::Normal));
    action(actionImprimer, "actionImprimer", antialiasDefault);
    action(actionTemps_de_Coupure_du_KVX2, "actionTemps_de_Coupure_du_KVX2", antialiasDefault);
    action(actionChoix_de_la_gamme_au_d_marrage, "actionChoix_de_la_gamme_au_d_marrage", antialiasDefault);
    action(actionUSB_recherche_automatique, "actionUSB_recherche_automatique", antialiasDefault);
    action(actionFrancais, "actionFrancais", antialiasDefault);
    action(actionEnglish, "actionEnglish", antialiasDefault);
    action(actionNorsk, "actionNorsk", antialiasDefault);
    action(actionSvensk, "actionSvensk", antialiasDefault);
    action(actionMise_jour_firmware, "actionMise_jour_firmware", antialiasDefault);
    action(actionDocumentation, "actionDocumentation", antialiasDefault);
    action(action_propos_de_DAXO_SA, "action_propos_de_DAXO_SA", antialiasDefault);
    // These four get a plain QFont(), so unlike the others they carry no antialias strategy.
    action(actionDebug, "actionDebug", QFont());
    action(actionChoix_du_type_de_batterie, "actionChoix_du_type_de_batterie", QFont());
    action(actionOuvrir_fichier_debug, "actionOuvrir_fichier_debug", QFont());
    action(actionPatch_court_circuit, "actionPatch_court_circuit", QFont());

    // Nesting runs MainWidget, horizontalLayout_3, RootLayout, MainLayout, PrintWidget;
    // PrintWidget's verticalLayout_2 then stacks the title, information, test and curve sections
    // in that order.
    MainWidget = new QWidget(window);
    MainWidget->setObjectName(QStringLiteral("MainWidget"));
    horizontalLayout_3 = new QHBoxLayout(MainWidget);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    RootLayout = new QHBoxLayout();
    RootLayout->setObjectName(QStringLiteral("RootLayout"));
    MainLayout = new QVBoxLayout();
    MainLayout->setObjectName(QStringLiteral("MainLayout"));
    PrintWidget = new QWidget(MainWidget);
    PrintWidget->setObjectName(QStringLiteral("PrintWidget"));
    PrintWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout_2 = new QVBoxLayout(PrintWidget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Tight spacing and zero margins let PrintWidget's sections sit edge to edge, with only the
    // outer layouts' margins around them.
    verticalLayout_2->setSpacing(3);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    // Title: logo, fixed gap, product name.
    TitleLayout = new QHBoxLayout();
    TitleLayout->setObjectName(QStringLiteral("TitleLayout"));
    LabelLogo = new QLabel(PrintWidget);
    LabelLogo->setObjectName(QStringLiteral("LabelLogo"));
    // The logo is capped at 96 x 60 and scaled to fit, so the image file can be any size.
    LabelLogo->setMaximumSize(96, 60);
    LabelLogo->setPixmap(QPixmap(QStringLiteral(":/img/image/logo.png")));
    LabelLogo->setScaledContents(true);
    TitleLayout->addWidget(LabelLogo);
    // Fixed 10-pixel gap between the logo and the product name; the Minimum vertical policy lets
    // it follow the row height.
    horizontalSpacer = new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    TitleLayout->addItem(horizontalSpacer);
    LabelProduct = new QLabel(PrintWidget);
    LabelProduct->setObjectName(QStringLiteral("LabelProduct"));
    LabelProduct->setMaximumSize(QWIDGETSIZE_MAX, 96);
    // Large 32-point bold title; its text is set here and not in retranslateUi, so it is never
    // translated.
    LabelProduct->setFont(makeFont(32, QFont::Bold));
    LabelProduct->setLayoutDirection(Qt::LeftToRight);
    LabelProduct->setAlignment(Qt::AlignCenter);
    LabelProduct->setText(QStringLiteral("KELVORANTE 2"));
    TitleLayout->addWidget(LabelProduct);
    verticalLayout_2->addLayout(TitleLayout);

    // Information form.
    FormGroupBox = new QGroupBox(PrintWidget);
    FormGroupBox->setObjectName(QStringLiteral("FormGroupBox"));
    horizontalLayout_5 = new QHBoxLayout(FormGroupBox);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(6);
    // All ten form labels share left, vertically centred alignment, applied in one loop below.
    const Qt::Alignment labelAlign = Qt::AlignLeft | Qt::AlignVCenter;
    NameLabel = formLabel(FormGroupBox, "NameLabel", bold8);
    NamePosteLabel = formLabel(FormGroupBox, "NamePosteLabel", bold8);
    NumTranfoLabel = formLabel(FormGroupBox, "NumTranfoLabel", bold8);
    // Only this label gets a 20-pixel height cap.
    NumTranfoLabel->setMaximumHeight(20);
    DateLabel = formLabel(FormGroupBox, "DateLabel", bold8);
    CodeGDOLabel = formLabel(FormGroupBox, "CodeGDOLabel", bold8);
    VendorLabel = formLabel(FormGroupBox, "VendorLabel", bold8);
    PowerLabel = formLabel(FormGroupBox, "PowerLabel", bold8);
    TensionHT1Label = formLabel(FormGroupBox, "TensionHT1Label", bold8);
    // SecondBtLabel1 is bold at the default size, unlike the 8-point bold of the other nine
    // labels.
    QFont boldDefault;
    boldDefault.setBold(true);
    SecondBtLabel1 = formLabel(FormGroupBox, "SecondBtLabel1", boldDefault);
    FuseLabel = formLabel(FormGroupBox, "FuseLabel", bold8);
    for (QLabel *l : {NameLabel, NamePosteLabel, NumTranfoLabel, DateLabel, CodeGDOLabel, VendorLabel, PowerLabel,
             TensionHT1Label, SecondBtLabel1, FuseLabel})
        l->setAlignment(labelAlign);
    NameEdit = formEdit(FormGroupBox, "NameEdit");
    NamePosteEdit = formEdit(FormGroupBox, "NamePosteEdit");
    NumTranfoEdit = formEdit(FormGroupBox, "NumTranfoEdit");
    CodeGDOEdit = formEdit(FormGroupBox, "CodeGDOEdit");
    // CodeGDOEdit and VendorCombo expand horizontally, widening grid columns 1 and 3; the other
    // fields keep their default policies.
    CodeGDOEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    DateEdit = new QDateEdit(FormGroupBox);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setMaximumHeight(22);
    DateEdit->setFont(makeFont(10, QFont::Normal));
    DateEdit->setAlignment(Qt::AlignCenter);
    DateEdit->setMinimumDate(QDate(2011, 1, 1));
    // The calendar popup lets the user pick a date instead of typing it; dates before the minimum
    // set above are refused.
    DateEdit->setCalendarPopup(true);
    VendorCombo = formCombo(FormGroupBox, "VendorCombo");
    VendorCombo->setMinimumWidth(240);
    VendorCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PuissanceCombo = formCombo(FormGroupBox, "PuissanceCombo");
    TensionHT1Combo = formCombo(FormGroupBox, "TensionHT1Combo");
    TensionBtCombo = formCombo(FormGroupBox, "TensionBtCombo");
    FuseCombo = formCombo(FormGroupBox, "FuseCombo");
    // Grid of five rows by four columns: columns 0 and 1 pair labels with edits, and columns 2 and
    // 3 pair labels with combos. For example, row 3 holds DateLabel and DateEdit, then
    // SecondBtLabel1 and TensionBtCombo.
    gridLayout_2->addWidget(NameLabel, 0, 0);
    gridLayout_2->addWidget(NameEdit, 0, 1);
    gridLayout_2->addWidget(VendorLabel, 0, 2);
    gridLayout_2->addWidget(VendorCombo, 0, 3);
    gridLayout_2->addWidget(NamePosteLabel, 1, 0);
    gridLayout_2->addWidget(NamePosteEdit, 1, 1);
    gridLayout_2->addWidget(PowerLabel, 1, 2);
    gridLayout_2->addWidget(PuissanceCombo, 1, 3);
    gridLayout_2->addWidget(NumTranfoLabel, 2, 0);
    gridLayout_2->addWidget(NumTranfoEdit, 2, 1);
    gridLayout_2->addWidget(TensionHT1Label, 2, 2);
    gridLayout_2->addWidget(TensionHT1Combo, 2, 3);
    gridLayout_2->addWidget(DateLabel, 3, 0);
    gridLayout_2->addWidget(DateEdit, 3, 1);
    gridLayout_2->addWidget(SecondBtLabel1, 3, 2);
    gridLayout_2->addWidget(TensionBtCombo, 3, 3);
    gridLayout_2->addWidget(CodeGDOLabel, 4, 0);
    gridLayout_2->addWidget(CodeGDOEdit, 4, 1);
    gridLayout_2->addWidget(FuseLabel, 4, 2);
    gridLayout_2->addWidget(FuseCombo, 4, 3);
    horizontalLayout_5->addLayout(gridLayout_2);
    verticalLayout_2->addWidget(FormGroupBox);

    // Test rows: number, verdict icon, test name.
    TestGroupBox = new QGroupBox(PrintWidget);
    TestGroupBox->setObjectName(QStringLiteral("TestGroupBox"));
    // The height is capped at 260 pixels, so the test section does not grow taller with the
    // window.
    TestGroupBox->setMaximumHeight(260);
    horizontalLayout_2 = new QHBoxLayout(TestGroupBox);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Keeps the style's default right margin and sets the left, top and bottom margins to 9
    // pixels.
    const int rightMargin = horizontalLayout_2->contentsMargins().right();
    horizontalLayout_2->setContentsMargins(9, 9, rightMargin, 9);
    // Tests 1 to 9 fill this form layout and tests 10 to 19 fill FormTest10_18; horizontalLayout_2
    // shows the two side by side.
    FormTest1_9 = new QFormLayout();
    FormTest1_9->setObjectName(QStringLiteral("FormTest1_9"));
    FormTest1_9->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    FormTest1_9->setHorizontalSpacing(6);
    FormTest1_9->setVerticalSpacing(2);
    // Left margin 0; -1 leaves the top, right and bottom margins at the style's default.
    FormTest1_9->setContentsMargins(0, -1, -1, -1);
    FormTest10_18 = new QFormLayout();
    FormTest10_18->setObjectName(QStringLiteral("FormTest10_18"));
    FormTest10_18->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // DontWrapRows keeps each label-and-field pair on one line however narrow the column gets.
    FormTest10_18->setRowWrapPolicy(QFormLayout::DontWrapRows);
    FormTest10_18->setVerticalSpacing(2);
    const QFont nameFont = makeFont(9, QFont::Normal);
    // Builds test row n (1 to 19): a horizontal layout holding the number label and a 32 x 32 icon
    // label goes in the label role, and a read-only name field goes in the field role. Each object
    // goes both into the named member passed by reference and into the four row arrays at index n
    // - 1, so row 1 lands at index 0.
    auto rowLayout = [&](int n, QHBoxLayout *&lay, QLabel *&text, QLabel *&iconLabel, QLineEdit *&edit) {
        const int i = n - 1;
        lay = new QHBoxLayout();
        lay->setObjectName(QStringLiteral("LayoutT%1").arg(n));
        lay->setSpacing(6);
        text = new QLabel(TestGroupBox);
        text->setObjectName(QStringLiteral("TextT%1").arg(n));
        text->setFont(bold8);
        // The row number is plain text and is not passed through translation.
        text->setText(QString::number(n));
        lay->addWidget(text);
        iconLabel = new QLabel(TestGroupBox);
        iconLabel->setObjectName(QStringLiteral("IconT%1").arg(n));
        iconLabel->setMaximumSize(32, 32);
        // Every row starts with the same placeholder pixmap, scaled into the label's box of at
        // most 32 x 32.
        iconLabel->setPixmap(QPixmap(QStringLiteral(":/img/image/fond_check.png")));
        iconLabel->setScaledContents(true);
        lay->addWidget(iconLabel);
        edit = new QLineEdit(TestGroupBox);
        // Row 19's object name is TesT19Edit, matching its member's spelling, while the others
        // follow Test%1Edit; each object name therefore equals its member name.
        edit->setObjectName(n == 19 ? QStringLiteral("TesT19Edit") : QStringLiteral("Test%1Edit").arg(n));
        // Disabled and without focus, so the test name field only displays text and Tab skips it.
        edit->setEnabled(false);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setAlignment(Qt::AlignCenter);
        // Equal minimum and maximum fix the height at 22 pixels; horizontally the field expands,
        // keeping its existing vertical policy.
        edit->setMinimumHeight(22);
        edit->setMaximumHeight(22);
        edit->setSizePolicy(QSizePolicy::Expanding, edit->sizePolicy().verticalPolicy());
        edit->setFont(nameFont);
        // Rows 1 to 9 go into the first column at row i; later rows go into the second column.
        if (n <= 9) {
            FormTest1_9->setLayout(i, QFormLayout::LabelRole, lay);
            FormTest1_9->setWidget(i, QFormLayout::FieldRole, edit);
        } else {
            FormTest10_18->setLayout(n - 9, QFormLayout::LabelRole, lay);
            FormTest10_18->setWidget(n - 9, QFormLayout::FieldRole, edit);
        }
        layoutRow[i] = lay;
        numberRow[i] = text;
        iconRow[i] = iconLabel;
        nameRow[i] = edit;
    };
    // Each row needs its own call because each writes a different set of named members. The calls
    // must cover 1 to kTests, since retranslateUi reads every array entry.
    rowLayout(1, LayoutT1, TextT1, IconT1, Test1Edit);
    rowLayout(2, LayoutT2, TextT2, IconT2, Test2Edit);
    rowLayout(3, LayoutT3, TextT3, IconT3, Test3Edit);
    rowLayout(4, LayoutT4, TextT4, IconT4, Test4Edit);
    rowLayout(5, LayoutT5, TextT5, IconT5, Test5Edit);
    rowLayout(6, LayoutT6, TextT6, IconT6, Test6Edit);
    rowLayout(7, LayoutT7, TextT7, IconT7, Test7Edit);
    rowLayout(8, LayoutT8, TextT8, IconT8, Test8Edit);
    rowLayout(9, LayoutT9, TextT9, IconT9, Test9Edit);
    rowLayout(10, LayoutT10, TextT10, IconT10, Test10Edit);
    rowLayout(11, LayoutT11, TextT11, IconT11, Test11Edit);
    rowLayout(12, LayoutT12, TextT12, IconT12, Test12Edit);
    rowLayout(13, LayoutT13, TextT13, IconT13, Test13Edit);
    rowLayout(14, LayoutT14, TextT14, IconT14, Test14Edit);
    rowLayout(15, LayoutT15, TextT15, IconT15, Test15Edit);
    rowLayout(16, LayoutT16, TextT16, IconT16, Test16Edit);
    rowLayout(17, LayoutT17, TextT17, IconT17, Test17Edit);
    rowLayout(18, LayoutT18, TextT18, IconT18, Test18Edit);
    rowLayout(19, LayoutT19, TextT19, IconT19, TesT19Edit);
    horizontalLayout_2->addLayout(FormTest1_9);
    horizontalLayout_2->addLayout(FormTest10_18);
    verticalLayout_2->addWidget(TestGroupBox);

    // Curves, then ratios, range and comment.
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(6);
    // The curves box expands horizontally, while the Maximum vertical policy keeps its height at
    // or below its size hint.
    GraphGroupBox_2 = new QGroupBox(PrintWidget);
    GraphGroupBox_2->setObjectName(QStringLiteral("GraphGroupBox_2"));
    GraphGroupBox_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    GraphGroupBox_2->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    GraphGroupBox = new QHBoxLayout(GraphGroupBox_2);
    GraphGroupBox->setObjectName(QStringLiteral("GraphGroupBox"));
    {
        // Keeps the default left and right margins and sets the top and bottom margins to 9.
        const QMargins m = GraphGroupBox->contentsMargins();
        GraphGroupBox->setContentsMargins(m.left(), 9, m.right(), 9);
    }
    reponsePlot = new QwtPlot(GraphGroupBox_2);
    reponsePlot->setObjectName(QStringLiteral("reponsePlot"));
    // At least 400 pixels wide, so the plot keeps its room next to the information and comment
    // column.
    reponsePlot->setMinimumWidth(400);
    GraphGroupBox->addWidget(reponsePlot);
    horizontalLayout_4->addWidget(GraphGroupBox_2);

    // Right-hand column: the information box above the comment box.
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    infoBox = new QGroupBox(PrintWidget);
    infoBox->setObjectName(QStringLiteral("infoBox"));
    verticalLayout_4 = new QVBoxLayout(infoBox);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // infoLabel and infoEdit create children of infoBox; the edits are disabled, so the range,
    // ratio and three phase-ratio fields only display values.
    auto infoLabel = [this](const char *name) {
        auto *l = new QLabel(infoBox);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto infoEdit = [this](const char *name) {
        auto *e = new QLineEdit(infoBox);
        e->setObjectName(QLatin1String(name));
        e->setEnabled(false);
        return e;
    };
    // First info row: the range label and field, then the ratio label and field.
    LabelRange = infoLabel("LabelRange");
    le_gamme = infoEdit("le_gamme");
    label = infoLabel("label");
    leratio = infoEdit("leratio");
    horizontalLayout->addWidget(LabelRange);
    horizontalLayout->addWidget(le_gamme);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(leratio);
    verticalLayout_4->addLayout(horizontalLayout);
    horizontalLayout_6 = new QHBoxLayout();
    horizontalLayout_6->setObjectName(QStringLiteral("horizontalLayout_6"));
    LabelRapportL1 = infoLabel("LabelRapportL1");
    EditRapportL1 = infoEdit("EditRapportL1");
    LabelRapportL2 = infoLabel("LabelRapportL2");
    EditRapportL2 = infoEdit("EditRapportL2");
    LabelRapportL3 = infoLabel("LabelRapportL3");
    EditRapportL3 = infoEdit("EditRapportL3");
    // Second info row: three label-and-field pairs in the order L1, L2, L3.
    for (QWidget *w : std::initializer_list<QWidget *> {
             LabelRapportL1, EditRapportL1, LabelRapportL2, EditRapportL2, LabelRapportL3, EditRapportL3})
        horizontalLayout_6->addWidget(w);
    verticalLayout_4->addLayout(horizontalLayout_6);
    verticalLayout->addWidget(infoBox);

    CommentGroupBox = new QGroupBox(PrintWidget);
    CommentGroupBox->setObjectName(QStringLiteral("CommentGroupBox"));
    verticalLayout_3 = new QVBoxLayout(CommentGroupBox);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    {
        const QMargins m = verticalLayout_3->contentsMargins();
        verticalLayout_3->setContentsMargins(m.left(), 9, m.right(), 9);
    }
    CommentText = new QPlainTextEdit(CommentGroupBox);
    CommentText->setObjectName(QStringLiteral("CommentText"));
    // 10-point normal font, as for the form fields.
    CommentText->setFont(makeFont(10, QFont::Normal));
    CommentText->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    verticalLayout_3->addWidget(CommentText);
    verticalLayout->addWidget(CommentGroupBox);
    horizontalLayout_4->addLayout(verticalLayout);
    verticalLayout_2->addLayout(horizontalLayout_4);

    // Closes the nesting from the innermost layout outward; only then does MainWidget become the
    // central widget, which the window takes ownership of.
    MainLayout->addWidget(PrintWidget);
    RootLayout->addLayout(MainLayout);
    horizontalLayout_3->addLayout(RootLayout);
    window->setCentralWidget(MainWidget);

    MenuBar = new QMenuBar(window);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    // The geometry is only a starting value; once setMenuBar installs the bar, the window
    // positions and sizes it.
    MenuBar->setGeometry(QRect(0, 0, 832, 21));
    MenuBar->setFont(plainDefault);
    // Menus are created empty; their titles come from retranslateUi and their entries are added
    // below.
    menuFichier = new QMenu(MenuBar);
    menuFichier->setObjectName(QStringLiteral("menuFichier"));
    menuConfiguration = new QMenu(MenuBar);
    menuConfiguration->setObjectName(QStringLiteral("menuConfiguration"));
    menuLangue = new QMenu(MenuBar);
    menuLangue->setObjectName(QStringLiteral("menuLangue"));
    menuAide = new QMenu(MenuBar);
    menuAide->setObjectName(QStringLiteral("menuAide"));
    window->setMenuBar(MenuBar);

    StatusBar = new QStatusBar(window);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFont(makeFont(10, QFont::Bold));
    StatusBar->setLayoutDirection(Qt::LeftToRight);
    window->setStatusBar(StatusBar);

    // Fixes the Tab order among the first three edits of column 1; all other widgets keep Qt's
    // default focus chain.
    QWidget::setTabOrder(NameEdit, NamePosteEdit);
    QWidget::setTabOrder(NamePosteEdit, NumTranfoEdit);

    // The menu order on the bar follows these calls: Fichier, Configuration, Langue, Aide.
    MenuBar->addAction(menuFichier->menuAction());
    MenuBar->addAction(menuConfiguration->menuAction());
    MenuBar->addAction(menuLangue->menuAction());
    MenuBar->addAction(menuAide->menuAction());
    // The actions belong to window; adding them to a menu only shows them there.
    menuFichier->addAction(actionTelecharger);
    menuFichier->addSeparator();
    menuFichier->addAction(actionOuvrir);
    menuFichier->addAction(actionEnregistrer);
    menuFichier->addAction(actionImprimer);
    menuFichier->addSeparator();
    menuFichier->addAction(actionDebug);
    menuFichier->addAction(actionOuvrir_fichier_debug);
    menuFichier->addSeparator();
    menuFichier->addAction(actionQuitter);
    menuConfiguration->addAction(actionUSB_recherche_automatique);
    menuConfiguration->addSeparator();
    menuConfiguration->addSeparator();
    menuConfiguration->addAction(actionTemps_de_Coupure_du_KVX2);
    menuConfiguration->addAction(actionChoix_de_la_gamme_au_d_marrage);
    menuConfiguration->addAction(actionChoix_du_type_de_batterie);
    menuConfiguration->addAction(actionPatch_court_circuit);
    menuConfiguration->addSeparator();
    menuConfiguration->addAction(actionMise_jour_firmware);
    menuLangue->addAction(actionFrancais);
    menuLangue->addAction(actionEnglish);
    menuLangue->addAction(actionNorsk);
    menuLangue->addAction(actionSvensk);
    menuAide->addAction(actionDocumentation);
    menuAide->addAction(action_propos_de_DAXO_SA);

    // Language names are shown in their own language and never translated.
    actionFrancais->setText(QString::fromUtf8("Fran\xc3\xa7"
                                              "ais"));
    // These four texts are set in setupUi rather than retranslateUi, so a later retranslateUi call
    // leaves them unchanged.
    actionEnglish->setText(QStringLiteral("English"));
    actionNorsk->setText(QStringLiteral("Norsk"));
    actionSvensk->setText(QStringLiteral("Svensk"));

    // retranslateUi dereferences every member, so it can only run now that all of them exist.
    // connectSlotsByName comes last so it sees every child under its final object name when it
    // connects window's slots named on_<objectName>_<signal>.
    retranslateUi(window);
    QMetaObject::connectSlotsByName(window);
}

// Sets every translatable text and can be called again later; the window argument is unused. All
// texts go through the "MainWindow" context, so translations must be filed under that context;
// without a matching translation the source text is shown.
void MainWindow::retranslateUi(QMainWindow * /*window*/)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("MainWindow", text); };
    actionOuvrir->setText(tr("Ouvrir"));
    actionEnregistrer->setText(tr("Enregistrer"));
    actionQuitter->setText(tr("Quitter"));
    actionTelecharger->setText(tr("Telecharger"));
    actionImprimer->setText(tr("Imprimer"));
    actionTemps_de_Coupure_du_KVX2->setText(tr("Temps de Coupure du KVX2"));
    actionChoix_de_la_gamme_au_d_marrage->setText(tr("Choix de la gamme au demarrage"));
    actionUSB_recherche_automatique->setText(tr("Se connecter"));
    actionMise_jour_firmware->setText(tr("Mise a jour firmware"));
    actionDocumentation->setText(tr("Documentation"));
    action_propos_de_DAXO_SA->setText(tr("A propos de DAXO-SA"));
    actionDebug->setText(tr("Debug"));
    actionChoix_du_type_de_batterie->setText(tr("Choix du type de batterie"));
    actionOuvrir_fichier_debug->setText(tr("ouvrir fichier debug"));
    actionPatch_court_circuit->setText(tr("Patch court-circuit"));
    LabelLogo->setText(QString());
    FormGroupBox->setTitle(tr("Releve d'information"));
    NameLabel->setText(tr("Nom du releveur :"));
    VendorLabel->setText(tr("Fabricant :"));
    NamePosteLabel->setText(tr("Nom du poste :"));
    PowerLabel->setText(tr("Puissance :"));
    NumTranfoLabel->setText(tr("N du transformateur :"));
    TensionHT1Label->setText(tr("Tension HT :"));
    DateLabel->setText(tr("Date :"));
    SecondBtLabel1->setText(tr("Tension bt :"));
    CodeGDOLabel->setText(tr("Code GDO :"));
    FuseLabel->setText(tr("Presence fusibles :"));
    TestGroupBox->setTitle(tr("Resultats des tests"));
    // Fills the test names by index from kTestNames, which must hold at least kTests entries, and
    // translates each like the other texts. The arrays used here are the ones rowLayout filled in
    // setupUi.
    for (int i = 0; i < kTests; ++i) {
        iconRow[i]->setText(QString());
        nameRow[i]->setText(tr(kTestNames[i]));
    }
    GraphGroupBox_2->setTitle(tr("Courbes HT"));
    reponsePlot->setProperty("propertiesDocument", QString());
    infoBox->setTitle(tr("Information"));
    LabelRange->setText(tr("Gamme Mesure :"));
    label->setText(tr("RATIO:"));
    LabelRapportL1->setText(tr("HT.A / BT.A :"));
    LabelRapportL2->setText(tr("HT.B / BT.B :"));
    LabelRapportL3->setText(tr("HT.C / BT.C :"));
    CommentGroupBox->setTitle(tr("Commentaire"));
    menuFichier->setTitle(tr("Fichier"));
    menuConfiguration->setTitle(tr("Configuration"));
    menuLangue->setTitle(tr("Langue"));
    menuAide->setTitle(tr("Aide"));
}

} // namespace Ui
