/*
 * Opens a pseudo-terminal pair in raw mode for the serial tests: the code under test opens device,
 * the slave's name, while the test plays the instrument by reading and writing the master
 * descriptor directly. The destructor closes both ends. device stays empty when openpty fails.
 */
#pragma once

#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A raw pseudo-terminal: the test plays the instrument on the master side.
struct Pty
{
    int master = -1;
    int slave = -1;
    QString device;

    Pty()
    {
        char name[128];
        termios tio;
        ::memset(&tio, 0, sizeof tio);
        // Raw mode turns off echo and CR/LF translation, so each byte value passes through
        // unchanged.
        cfmakeraw(&tio);
        if (openpty(&master, &slave, name, &tio, nullptr) == 0)
            device = QString::fromLocal8Bit(name);
    }
    ~Pty()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
    void send(const QByteArray &bytes) const { QCOMPARE(::write(master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size())); }
    QByteArray receive(int expected) const
    {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        // Polls for at most three seconds and returns what it has, which may be shorter than
        // expected.
        while (got.size() < expected && t.elapsed() < 3000) {
            QCoreApplication::processEvents(); // lets QSerialPort flush its write buffer
            char buf[256];
            // Non-blocking, so an empty read returns at once and the loop can sleep and process
            // events.
            fcntl(master, F_SETFL, O_NONBLOCK);
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, int(n));
            else
                QThread::msleep(2);
        }
        return got;
    }
};
