#pragma once

// A folder made unwritable for this process while the lock lives: by its permissions, or, for
// the superuser (whom permissions do not bind), by the file system's immutable attribute.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace efiletest {

class YazmaKilidi {
public:
    explicit YazmaKilidi(QString klasor) : klasor_(std::move(klasor)) {}
    ~YazmaKilidi() { ac(); }
    YazmaKilidi(const YazmaKilidi &) = delete;
    YazmaKilidi &operator=(const YazmaKilidi &) = delete;

    // False when this file system or process cannot lock the folder.
    bool kapat() {
        kapali_ = ayarla(true);
        return kapali_;
    }
    void ac() {
        if (kapali_) ayarla(false);
        kapali_ = false;
    }

private:
    bool ayarla(bool kapali) const {
        if (::geteuid() != 0)
            return QFile::setPermissions(
                klasor_, kapali ? QFile::ReadOwner | QFile::ExeOwner
                                : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const int fd = ::open(QFile::encodeName(klasor_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int bayrak = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &bayrak) == 0;
        if (ok) {
            bayrak = kapali ? bayrak | FS_IMMUTABLE_FL : bayrak & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &bayrak) == 0;
        }
        ::close(fd);
        return ok;
    }

    QString klasor_;
    bool kapali_ = false;
};

}  // namespace efiletest
