// SANE implementation of the scanner layer. Everything runs on the caller's thread; the library is
// started for each use and stopped again, so a scanner plugged in later is found next time.
#include "platform/Scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QList>

#include <cstring>
#include <new>

namespace {

// The library is started for the lifetime of one object, and the device, once opened, is closed
// with it whatever path the scan takes.
class Session
{
public:
    // Remembers whether the start succeeded, since the destructor may call sane_exit only after a
    // successful sane_init.
    Session() { m_started = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~Session()
    {
        // The order matters: a running scan is cancelled, then the device is closed, and only then
        // is the library stopped, because handles do not outlive sane_exit.
        if (m_handle) {
            sane_cancel(m_handle);
            sane_close(m_handle);
        }
        if (m_started)
            sane_exit();
    }
    // A copy would close the same handle and stop the library a second time.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool started() const { return m_started; }
    SANE_Handle handle() const { return m_handle; }
    SANE_Status open(const QByteArray& name) { return sane_open(name.constData(), &m_handle); }

private:
    bool m_started = false;
    SANE_Handle m_handle = nullptr;
};

Scanner::Outcome outcomeOf(SANE_Status status)
{
    return Scanner::outcomeOfStatus(int(status));
}

QList<Scanner::Device> listDevices()
{
    QList<Scanner::Device> out;
    // The array and its strings belong to the library and are valid only until the next
    // sane_get_devices or sane_exit, so the texts are copied into QStrings. A null entry ends the
    // array. SANE_FALSE asks for network devices as well as local ones.
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return out;
    for (int i = 0; list[i]; ++i) {
        const SANE_Device* d = list[i];
        out.append({QString::fromUtf8(d->name), QString::fromUtf8(d->vendor), QString::fromUtf8(d->model),
                    QString::fromUtf8(d->type)});
    }
    return out;
}

// Sets one option by name; false when the source has no such settable option or refuses the value.
bool setOption(SANE_Handle h, const QByteArray& name, const QVariant& value)
{
    // Option 0 of every SANE device holds the number of options, itself included, so the real
    // options run from 1 to count - 1.
    SANE_Int count = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return false;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (!d || !d->name || name != d->name)
            continue;
        // An option may be inactive because of the current value of another one, so the order in
        // which options are set can decide whether this one is accepted.
        if (!SANE_OPTION_IS_ACTIVE(d->cap) || !SANE_OPTION_IS_SETTABLE(d->cap) || d->size <= 0)
            return false;
        switch (d->type) {
        case SANE_TYPE_STRING: {
            // The driver expects a buffer of the option's full size. The text is cut to one byte
            // less, so a zero always remains at the end: with a size of 4, "Gray" becomes "Gra".
            QByteArray buffer(d->size, '\0');
            const QByteArray text = value.toString().toUtf8().left(d->size - 1);
            std::memcpy(buffer.data(), text.constData(), size_t(text.size()));
            return sane_control_option(h, i, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD;
        }
        case SANE_TYPE_BOOL:
        case SANE_TYPE_INT:
        case SANE_TYPE_FIXED: {
            // Each of the three types travels as a SANE_Word. SANE_FIX makes a fixed-point number
            // with 16 fraction bits, so 1.5 becomes 98304.
            SANE_Word w = d->type == SANE_TYPE_BOOL  ? (value.toBool() ? SANE_TRUE : SANE_FALSE)
                          : d->type == SANE_TYPE_INT ? SANE_Word(value.toInt())
                                                     : SANE_FIX(value.toDouble());
            // Vector options take the value in every element.
            QList<SANE_Word> words(qMax<qsizetype>(1, d->size / qsizetype(sizeof(SANE_Word))), w);
            // The driver reads d->size bytes, which is why the list has one word for each element:
            // 1024 bytes with four-byte words make 256 elements.
            return sane_control_option(h, i, SANE_ACTION_SET_VALUE, words.data(), nullptr) == SANE_STATUS_GOOD;
        }
        default:
            return false;
        }
    }
    return false;
}

// Colour where the source offers it: identity documents carry coloured seals and photos.
void preferColour(SANE_Handle h)
{
    SANE_Int count = 0;
    if (sane_control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (!d || !d->name || std::strcmp(d->name, SANE_NAME_SCAN_MODE) != 0)
            continue;
        // Only a mode with a list of allowed strings can be searched for colour; any other kind
        // keeps the source's own setting.
        if (d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST)
            return;
        for (const SANE_String_Const* s = d->constraint.string_list; s && *s; ++s) {
            if (std::strcmp(*s, SANE_VALUE_SCAN_MODE_COLOR) == 0) {
                // The result is not checked: if the source refuses, the scan goes on in the mode
                // it already has.
                setOption(h, QByteArrayLiteral(SANE_NAME_SCAN_MODE), QString::fromLatin1(*s));
                return;
            }
        }
        return;
    }
}

// What one sane_start delivers: the frame's layout and its raw bytes. readFrames fills it and
// buildImage decodes it.
struct Frame
{
    SANE_Parameters params{};
    QByteArray data;
};

// One sample of a line scaled to 0..255; samples of 16 bits come in the host's byte order.
int sample(const uchar* line, int index, int depth)
{
    switch (depth) {
    case 1:
        // Eight pixels share a byte, the leftmost in the highest bit. Index 10 is in byte 1,
        // shifted right by 5.
        return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 16: {
        quint16 v;
        // Copied byte by byte because the address need not be aligned for a 16-bit read. The high
        // byte is the scaled result: 0xABCD gives 0xAB.
        std::memcpy(&v, line + 2 * index, 2);
        return v >> 8;
    }
    default:
        return line[index];
    }
}

// Joins the frames of one picture: a single grey or RGB frame, or separate red, green and blue
// frames of a three-pass source.
Scanner::Outcome buildImage(const QList<Frame>& frames, QImage& out)
{
    // The first frame sets the measurements for the whole picture. `frames` must not be empty,
    // which holds once readFrames has returned Acquired.
    const SANE_Parameters& first = frames.first().params;
    const int width = first.pixels_per_line;
    const int bpl = first.bytes_per_line;
    if (width <= 0 || bpl <= 0)
        return Scanner::Outcome::TransferFailed;
    if (first.depth != 1 && first.depth != 8 && first.depth != 16)
        return Scanner::Outcome::OtherError;
    int height = first.lines;
    if (height < 0) // hand-held sources announce no height: as many whole lines as arrived
        height = int(frames.first().data.size() / bpl);
    if (height <= 0)
        return Scanner::Outcome::TransferFailed;
    for (const Frame& f : frames) {
        // The loop below steps through each frame with the first one's line length, depth and
        // height, so a frame that differs or is too short has to be turned away here.
        if (f.params.bytes_per_line != bpl || f.params.depth != first.depth)
            return Scanner::Outcome::TransferFailed;
        if (f.data.size() < qsizetype(height) * bpl)
            return Scanner::Outcome::EndTransferFailed;
    }

    QImage image(width, height, QImage::Format_RGB32);
    // QImage reports failed allocation by being null, not by an exception.
    if (image.isNull())
        return Scanner::Outcome::MemoryLockFailed;
    // The frames of a three-pass source each replace one channel and keep the other two, so the
    // pixels need a defined value before the first pass.
    image.fill(Qt::black);
    const int depth = first.depth;
    for (const Frame& f : frames) {
        const int format = int(f.params.format);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const uchar*>(f.data.constData()) + qsizetype(y) * bpl;
            auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                switch (format) {
                case SANE_FRAME_GRAY: {
                    // In one-bit grey a set bit is black; everywhere else 0 is the darkest.
                    const int v = depth == 1 ? 255 - sample(line, x, 1) : sample(line, x, depth);
                    px[x] = qRgb(v, v, v);
                    break;
                }
                // The three samples of a pixel lie side by side, so pixel 2 uses samples 6, 7 and
                // 8.
                case SANE_FRAME_RGB:
                    px[x] = qRgb(sample(line, 3 * x, depth), sample(line, 3 * x + 1, depth),
                                 sample(line, 3 * x + 2, depth));
                    break;
                // In these three cases the channels set by earlier frames are read back from the
                // pixel, so the frames may come in any order.
                case SANE_FRAME_RED:
                    px[x] = qRgb(sample(line, x, depth), qGreen(px[x]), qBlue(px[x]));
                    break;
                case SANE_FRAME_GREEN:
                    px[x] = qRgb(qRed(px[x]), sample(line, x, depth), qBlue(px[x]));
                    break;
                case SANE_FRAME_BLUE:
                    px[x] = qRgb(qRed(px[x]), qGreen(px[x]), sample(line, x, depth));
                    break;
                default:
                    return Scanner::Outcome::OtherError;
                }
            }
        }
    }
    // Assigned only at the end, so a failure leaves the caller's image as it was.
    out = image;
    return Scanner::Outcome::Acquired;
}

// Reads every frame of one picture from an open source.
Scanner::Outcome readFrames(SANE_Handle h, QList<Frame>& frames)
{
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        // Each frame needs its own sane_start; a three-pass picture goes round this loop three
        // times.
        SANE_Status status = sane_start(h);
        if (status != SANE_STATUS_GOOD)
            return outcomeOf(status);
        Frame frame;
        // Asked after sane_start, because before it the parameters are only an estimate.
        status = sane_get_parameters(h, &frame.params);
        if (status != SANE_STATUS_GOOD)
            return outcomeOf(status);
        // Saves repeated growth when the size is known. A source that announces no height reports
        // a negative line count and is left to grow as data arrives.
        if (frame.params.lines > 0 && frame.params.bytes_per_line > 0)
            frame.data.reserve(qsizetype(frame.params.lines) * frame.params.bytes_per_line);
        for (;;) {
            SANE_Int length = 0;
            status = sane_read(h, reinterpret_cast<SANE_Byte*>(buffer.data()), SANE_Int(buffer.size()), &length);
            // The normal end of a frame. It must be caught before outcomeOf, which counts this
            // status as a failed transfer.
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD)
                return outcomeOf(status);
            // A read may return fewer bytes than the buffer holds, so only `length` of them are
            // taken.
            frame.data.append(buffer.constData(), length);
        }
        const bool last = frame.params.last_frame;
        frames.append(std::move(frame));
        if (last)
            return Scanner::Outcome::Acquired;
        // Reached only when the frame just stored was not marked as the last, so a third frame
        // without that mark ends the scan instead of asking for a fourth.
        if (frames.size() >= 3) // no picture has more than three bands
            return Scanner::Outcome::TransferFailed;
    }
}

} // namespace

namespace Scanner {

// Meant for statuses other than SANE_STATUS_GOOD: the callers test for that first, and here it
// would fall under OtherError, like access denied or unsupported.
Outcome outcomeOfStatus(int status)
{
    switch (status) {
    case SANE_STATUS_CANCELLED:
        return Outcome::Cancelled;
    case SANE_STATUS_IO_ERROR:
    case SANE_STATUS_INVAL:
    case SANE_STATUS_EOF:
        return Outcome::TransferFailed;
    case SANE_STATUS_NO_MEM:
        return Outcome::MemoryLockFailed;
    case SANE_STATUS_JAMMED:
    case SANE_STATUS_NO_DOCS:
    case SANE_STATUS_COVER_OPEN:
    case SANE_STATUS_DEVICE_BUSY:
        return Outcome::DeviceEvent;
    default:
        return Outcome::OtherError;
    }
}

QList<Device> devices()
{
    // The list is already copied when the session ends, so the result does not depend on the
    // library still running.
    Session session;
    if (!session.started())
        return {};
    return listDevices();
}

Acquisition acquireFromFirstDevice(const QList<Option>& options, const std::function<void(int)>& opened)
{
    // The outcome starts as NoSource, so the two early returns below need not set it.
    Acquisition result;
    Session session;
    if (!session.started())
        return result;
    const QList<Device> all = listDevices();
    if (all.isEmpty())
        return result;
    // Set before opening, so the caller learns which device was tried even when the open fails.
    result.device = all.first().name;
    const SANE_Status status = session.open(result.device.toUtf8());
    if (status != SANE_STATUS_GOOD) {
        result.outcome = outcomeOf(status);
        return result;
    }
    // Colour comes before the caller's options, so that a "mode" among them overrides it. Options
    // that are refused do not stop the scan.
    preferColour(session.handle());
    for (const Option& o : options)
        setOption(session.handle(), o.first, o.second);
    if (opened)
        opened(1);

    // Collecting the frames can exhaust memory; the exception is turned into an outcome here, and
    // the session still closes the device on return.
    try {
        QList<Frame> frames;
        result.outcome = readFrames(session.handle(), frames);
        if (result.outcome == Outcome::Acquired)
            result.outcome = buildImage(frames, result.image);
    } catch (const std::bad_alloc&) {
        result.outcome = Outcome::MemoryLockFailed;
    }
    if (result.outcome != Outcome::Acquired)
        result.image = QImage();
    return result;
}

} // namespace Scanner
