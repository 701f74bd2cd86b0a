#pragma once

#include <QString>
#include <QStringList>

/// Where the program's files are: the one place that knows.
///
/// Portable: the program's folder is writable and is not part of an
/// installation. Everything sits beside the executable: config.xml, the
/// records in Data/, firmware images in Maj/, the manuals in Doc/, the
/// translations. This is a copy on a laptop, the build folder
/// and every test.
///
/// Installed: the program's folder cannot be written (/usr/bin), or it lies
/// in an installation tree (share/kelvorix2 beside its parent folder, which
/// keeps root from filling /usr/bin). What the program writes goes to the
/// user's standard places: config.xml in ~/.config/kelvorix2, the records in
/// a "KVX2" folder of the user's documents; firmware images are looked for in
/// the user's downloads and documents. What it only reads (manuals,
/// translations) comes from the installation's share folder, or from beside
/// the program when there is no such tree (a copy on a read-only medium, a
/// Windows installation).
class Paths
{
public:
    enum class Mode { Portable, Installed };

    /// Installation tree beside the program's parent folder.
    static constexpr char kShareFolder[] = "share/kelvorix2";
    /// The records' folder inside the user's documents (installed).
    static constexpr char kRecordsFolderName[] = "KVX2";

    /// The mode of a program in programDir whose folder is writable or not.
    static Mode modeFor(const QString &programDir, bool programDirWritable);
    /// The running program's paths.
    static Paths forProgram();

    Paths(const QString &programDir, Mode mode);

    Mode mode() const { return m_mode; }
    bool isInstalled() const { return m_mode == Mode::Installed; }
    /// The executable's folder, without a final '/'.
    QString programDir() const { return m_programDir; }
    /// The installation's share folder, or the program's folder when there
    /// is no installation tree.
    QString shareDir() const;

    QString configFile() const;
    /// Saved records, their history index and captures ("Data" when portable).
    QString recordsFolder() const;
    /// Copies of records opened from the fleet's server, inside recordsFolder().
    QString serverCopiesFolder() const;
    /// Where firmware images are looked for, in order.
    QStringList firmwareFolders() const;
    /// The folder the firmware chooser opens: the one of firmwareFolders()
    /// holding the newest image (".bin"), else the first that exists.
    QString firmwareFolder() const;
    /// The user manuals (PDF).
    QString manualsFolder() const;
    /// The compiled translations (kelvorix2_*.qm, qt_*.qm).
    QString translationsFolder() const;

private:
    QString m_programDir;
    Mode m_mode;
    bool m_installTree;
};
