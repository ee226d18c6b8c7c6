// The serial device seam on Linux and other POSIX systems: termios, with the
// read time-outs of the Windows side (a read returns 50 ms after the last
// byte, or 50 + 10 ms a byte of the buffer after it began when nothing came).
#include "serial.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/poll.h> // not <poll.h>: the card writer has a header of that name
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

// The monotonic clock keeps deadlines steady when the wall clock is changed. Milliseconds are
// seconds times 1000 plus nanoseconds divided by 1000000.
long long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Only these five speeds map to a code. Any other speed gives B0, which apply_line treats as a
// refused line.
speed_t speed_code(unsigned speed) {
    switch (speed) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return B0;
    }
}

bool apply_line(int fd, const line_settings& line) {
    termios t{};
    const speed_t speed = speed_code(line.speed);
    if (speed == B0 || tcgetattr(fd, &t) != 0)
        return false;
    // cfmakeraw turns off echo, line editing and byte translation, so frame bytes pass through
    // unchanged.
    cfmakeraw(&t);
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    // Size, parity, stop bits and hardware flow are cleared first, so only the settings the line
    // asks for end up set.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // data_bits 7 selects CS7, and every other value selects CS8.
    t.c_cflag |= CLOCAL | CREAD | (line.data_bits == 7 ? CS7 : CS8);
    if (line.parity)
        t.c_cflag |= PARENB;
    if (line.stop_bits == 2)
        t.c_cflag |= CSTOPB;
    if (line.cts_flow)
        t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (line.xon_xoff)
        t.c_iflag |= IXON | IXOFF;
    // With VMIN and VTIME at 0 on a non-blocking descriptor, read returns at once. The time-outs
    // come from poll in serial_read and serial_write.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &t) != 0)
        return false;
    // Modem lines: a pseudo-terminal has none, which is no failure.
    int bits = (line.dtr_on ? TIOCM_DTR : 0) | (line.rts_on ? TIOCM_RTS : 0);
    if (bits != 0)
        (void)ioctl(fd, TIOCMBIS, &bits);
    return true;
}

// Maps the open's errno to the seam's result kinds. Any other errno is a generic failure, and its
// number is still returned as system_error.
serial_open_result result_of(int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return SERIAL_NOT_PRESENT;
    case EBUSY:
        return SERIAL_IN_USE;
    case EACCES:
    case EPERM:
        return SERIAL_ACCESS_DENIED;
    default:
        return SERIAL_OPEN_FAILED;
    }
}

int fd_of(const serial_port& port) {
    return static_cast<int>(port.handle);
}
} // namespace

serial_open_outcome serial_open(serial_port& port, const char* name, const line_settings& line) {
    (void)serial_close(port);
    // O_NONBLOCK keeps the open from waiting on the modem lines and leaves the descriptor
    // non-blocking for the polled I/O. O_NOCTTY keeps the device from becoming the process's
    // controlling terminal.
    const int fd = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {result_of(errno), static_cast<unsigned long>(errno)};
    // Exclusive, as on Windows: another process that holds the lock has it.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(fd);
        return {error == EWOULDBLOCK ? SERIAL_IN_USE : SERIAL_OPEN_FAILED,
                static_cast<unsigned long>(error)};
    }
    // A file that is not a terminal, or a line that termios refuses, ends as
    // SERIAL_SETTINGS_REFUSED. errno is saved before close.
    if (!isatty(fd) || !apply_line(fd, line)) {
        const int error = errno;
        ::close(fd);
        return {SERIAL_SETTINGS_REFUSED, static_cast<unsigned long>(error)};
    }
    port.handle = fd;
    return {SERIAL_OPENED, 0};
}

bool serial_close(serial_port& port) {
    if (port.handle == SERIAL_NONE)
        return false;
    const bool closed = ::close(fd_of(port)) == 0;
    // The handle is cleared even when close fails, so a port is never closed twice.
    port.handle = SERIAL_NONE;
    return closed;
}

void serial_discard_input(serial_port& port) {
    if (port.handle != SERIAL_NONE)
        tcflush(fd_of(port), TCIFLUSH);
}

bool serial_write(serial_port& port, const std::uint8_t* bytes, std::size_t count) {
    if (port.handle == SERIAL_NONE)
        return false;
    const int fd = fd_of(port);
    // The budget is 50 ms plus 10 ms a byte; a 20-byte frame, for example, gets 250 ms to go out.
    // After a partial write, the next write continues from done.
    const long long deadline = now_ms() + 50 + 10 * static_cast<long long>(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // A write of 0 bytes, EAGAIN or EINTR waits in poll for room until the deadline. Any other
        // error fails the write at once.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        const long long left = deadline - now_ms();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLOUT, 0};
        (void)poll(&p, 1, static_cast<int>(left));
    }
    return true;
}

bool serial_read(serial_port& port, std::uint8_t* buffer, std::size_t capacity, std::size_t* got) {
    *got = 0;
    if (port.handle == SERIAL_NONE)
        return false;
    const int fd = fd_of(port);
    // Example: a capacity of 256 gives 50 + 2560 = 2610 ms, the 2.61 s a silent reader is given.
    const long long deadline = now_ms() + 50 + 10 * static_cast<long long>(capacity);
    while (*got < capacity) {
        const long long now = now_ms();
        long long wait = deadline - now;
        // Once a byte has come, each poll waits at most 50 ms. The read therefore ends 50 ms after
        // the last byte, but never later than the overall deadline.
        if (*got > 0 && wait > 50)
            wait = 50; // the gap after the last byte
        if (wait <= 0)
            break;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(wait));
        if (ready < 0 && errno == EINTR)
            continue;
        // A poll that times out ends the read as a success with whatever came, which may be no
        // bytes at all.
        if (ready <= 0)
            break;
        if (p.revents & (POLLERR | POLLNVAL))
            return false;
        const ssize_t n = ::read(fd, buffer + *got, capacity - *got);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        // A read of 0 after POLLIN is a hang-up. It counts as a success only if bytes had already
        // come.
        if (n <= 0) // the device went away
            return *got > 0;
        *got += static_cast<std::size_t>(n);
    }
    // The loop also ends when the buffer is full, and that too is a success.
    return true;
}
