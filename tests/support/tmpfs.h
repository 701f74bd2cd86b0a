#pragma once

// A small tmpfs of its own for the full-disk cases: mounted on a temporary
// folder, filled on demand, unmounted when it goes. Mounting needs root (the
// tests run as root); where the machine refuses, whyNot() says why and the
// caller skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

class SmallTmpfs
{
public:
    explicit SmallTmpfs(qint64 bytes)
    {
#ifdef Q_OS_LINUX
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (!m_dir.isValid())
            m_whyNot = QStringLiteral("no temporary folder");
        else if (::mount("kvx2test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) != 0)
            m_whyNot = QStringLiteral("mount -t tmpfs refused: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_mounted = true;
#else
        Q_UNUSED(bytes)
        m_whyNot = QStringLiteral("tmpfs mounts only on Linux");
#endif
    }
    ~SmallTmpfs()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
    }
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool isMounted() const
    {
        return m_mounted;
    }
    QString whyNot() const
    {
        return m_whyNot;
    }
    QString path() const
    {
        return m_dir.path();
    }
    QString filePath(const QString &name) const
    {
        return m_dir.filePath(name);
    }

    /// Mounts it again read-only: nothing can be created in it any more, even
    /// by root.
    bool makeReadOnly()
    {
#ifdef Q_OS_LINUX
        return m_mounted
            && ::mount("kvx2test", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                   nullptr)
            == 0;
#else
        return false;
#endif
    }

    /// Fills the file system but for about freeBytes (rounded to its pages):
    /// a filler file takes the rest.
    bool fill(qint64 freeBytes = 0)
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) { }
        filler.close();
        return freeBytes <= 0 || filler.resize(qMax<qint64>(0, filler.size() - freeBytes));
    }

    /// The file names in the file system besides the filler: what a failed
    /// write left behind.
    QStringList files() const
    {
        QStringList names = QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};
