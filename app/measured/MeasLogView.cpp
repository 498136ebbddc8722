#include "MeasLogView.h"

#include "BinaryIO.h"
#include "Format.h"
#include "Geomex.h"
#include "TextCodec.h"

#include <cstring>
#include <limits>
#include <optional>

namespace {

constexpr std::size_t FieldSize = 20;

// The log's fields in file order; a field the file ends inside is not one.
class LogFields {
public:
    explicit LogFields(std::vector<std::uint8_t> data) : data_(std::move(data)) {}
    std::size_t Left() const { return (data_.size() - std::min(at_, data_.size())) / FieldSize; }
    // The next field's text up to its NUL; "" past the end.
    std::string Next()
    {
        if (Left() == 0)
            return {};
        const char *f = reinterpret_cast<const char *>(data_.data() + at_);
        at_ += FieldSize;
        const void *nul = std::memchr(f, 0, FieldSize);
        return Cp949ToUtf8(std::string_view(f, nul ? static_cast<const char *>(nul) - f : FieldSize));
    }

private:
    std::vector<std::uint8_t> data_;
    std::size_t at_ = 0;
};

// The fields after the version, which must be "V1.0" in any case.
LogViewResult Open(const std::string &path, std::optional<LogFields> &fields)
{
    std::vector<std::uint8_t> data;
    if (!LoadFile(path, data))
        return LogViewResult::NotOpened;
    fields.emplace(std::move(data));
    if (fields->Left() == 0 || !SameText(fields->Next(), "V1.0"))
        return LogViewResult::WrongVersion;
    return LogViewResult::Shown;
}

} // namespace

LogViewResult LogTableLines(const std::string &path, std::vector<std::string> &lines)
{
    std::optional<LogFields> f;
    const LogViewResult opened = Open(path, f);
    if (opened != LogViewResult::Shown)
        return opened;
    // The set-up: five pairs of a label (not shown) and its value.
    std::string v[5];
    for (std::string &value : v) {
        f->Next();
        value = f->Next();
    }
    lines = {"측정일시", v[0] + " " + v[1], "기계점 (N,E,Z)", v[2] + "," + v[3] + "," + v[4],
             "측정일시, sd, hz_dms, v_dms, hd, zd, n, e, z"};
    constexpr std::size_t ReadingFields = 11;
    for (int k = 1; f->Left() >= ReadingFields; ++k) {
        f->Next();  // "SHVTime"
        const std::string time = f->Next();
        f->Next();  // "sd_hz_v_hd_zd_e_n_z"
        // A field holding a number that is not finite ("1e400", "inf") shows empty, as no number.
        double x[8];
        for (double &value : x)
            if (!FiniteLeadingFloat(f->Next(), value))
                value = std::numeric_limits<double>::quiet_NaN();
        const double &sd = x[0], &hz = x[1], &vz = x[2], &hd = x[3], &zd = x[4], &e = x[5], &n = x[6], &z = x[7];
        const auto f4 = [](double a) { return FormatFloat("0.0000", a); };
        const auto dms = [](double deg) { return FormatFloat("0.000000", DEGToDMSFixed(deg, 6)); };
        lines.push_back(std::to_string(k) + "," + FormatFloat("00-00-00 00:00:00", LenientFloat(time)) + "," +
                        f4(sd) + "," + dms(hz) + "," + dms(vz) + "," + f4(hd) + "," + f4(zd) + "," + f4(n) + "," +
                        f4(e) + "," + f4(z));
    }
    return LogViewResult::Shown;
}

LogViewResult LogRawLines(const std::string &path, std::vector<std::string> &lines)
{
    std::optional<LogFields> f;
    const LogViewResult opened = Open(path, f);
    if (opened != LogViewResult::Shown)
        return opened;
    lines.clear();
    while (f->Left() > 0)
        lines.push_back(f->Next());
    return LogViewResult::Shown;
}
