#include "Filer.h"

#include "SysUtils.h"

namespace tintora {

TFiler::~TFiler() = default;

void TWriter::DefineProperty(const std::string &name, const TReaderProc &,
                             const TWriterProc &writeData, bool hasData)
{
    if (!hasData || !writeData) return;
    WritePropName(name);
    writeData(*this);
}

void TWriter::WriteType(TValueType t)
{
    const auto b = static_cast<std::uint8_t>(t);
    FStream.WriteBuffer(&b, 1);
}

void TWriter::WriteRawInt(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                static_cast<unsigned char>(u >> 16),
                                static_cast<unsigned char>(u >> 24)};
    FStream.WriteBuffer(b, 4);
}

void TWriter::WriteInteger(std::int32_t value)
{
    WriteType(TValueType::vaInteger);
    WriteRawInt(value);
}

void TWriter::WriteString(const std::string &value)
{
    WriteType(TValueType::vaString);
    WriteRawInt(static_cast<std::int32_t>(value.size()));
    if (!value.empty()) FStream.WriteBuffer(value.data(), static_cast<int>(value.size()));
}

void TWriter::WriteBoolean(bool value)
{
    WriteType(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteListBegin()
{
    WriteType(TValueType::vaList);
}
void TWriter::WriteListEnd()
{
    WriteType(TValueType::vaNull);
}

void TWriter::WritePropName(const std::string &name)
{
    // A property name is a bare counted string, so that the empty one ends the sequence.
    WriteRawInt(static_cast<std::int32_t>(name.size()));
    if (!name.empty()) FStream.WriteBuffer(name.data(), static_cast<int>(name.size()));
}

void TReader::DefineProperty(const std::string &name, const TReaderProc &readData,
                             const TWriterProc &, bool)
{
    if (FPropHandled || !readData || name != FPropName) return;
    FPropHandled = true;
    readData(*this);
}

void TReader::InvalidValue()
{
    throw EReadError("Invalid property value");
}

TValueType TReader::ReadType()
{
    std::uint8_t b = 0;
    FStream.ReadBuffer(&b, 1);
    if (b > static_cast<std::uint8_t>(TValueType::vaTrue)) InvalidValue();
    return static_cast<TValueType>(b);
}

TValueType TReader::NextValue()
{
    const TValueType t = ReadType();
    FStream.Seek(-1, TSeekOrigin::soCurrent);
    return t;
}

std::int32_t TReader::ReadRawInt()
{
    unsigned char b[4];
    FStream.ReadBuffer(b, 4);
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                     std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
}

std::int32_t TReader::ReadInteger()
{
    if (ReadType() != TValueType::vaInteger) InvalidValue();
    return ReadRawInt();
}

static std::string ReadCounted(TStream &s, std::int32_t n)
{
    // Check the count against what is left before allocating, so that a damaged count cannot
    // make us reserve gigabytes.
    if (n < 0 || n > s.Size() - s.Position()) throw EReadError(Tr("Messages", Messages::ReadError));
    std::string r(static_cast<std::size_t>(n), '\0');
    if (n > 0) s.ReadBuffer(r.data(), n);
    return r;
}

std::string TReader::ReadString()
{
    if (ReadType() != TValueType::vaString) InvalidValue();
    return ReadCounted(FStream, ReadRawInt());
}

bool TReader::ReadBoolean()
{
    const TValueType t = ReadType();
    if (t != TValueType::vaTrue && t != TValueType::vaFalse) InvalidValue();
    return t == TValueType::vaTrue;
}

void TReader::ReadListBegin()
{
    if (ReadType() != TValueType::vaList) InvalidValue();
}

void TReader::ReadListEnd()
{
    if (ReadType() != TValueType::vaNull) InvalidValue();
}

std::string TReader::ReadPropName()
{
    return ReadCounted(FStream, ReadRawInt());
}

void WriteDefinedProperties(TStream &stream, const std::function<void(TFiler &)> &define)
{
    TWriter w(stream);
    define(w);
    w.WriteEndOfProperties();
}

void ReadDefinedProperties(TStream &stream, const std::function<void(TFiler &)> &define)
{
    TReader r(stream);
    for (;;) {
        const std::string name = r.ReadPropName();
        if (name.empty()) break;
        r.SetCurrentProperty(name);
        define(r);
        if (!r.PropertyHandled())
            throw EReadError("Error reading property " + name + ": property does not exist");
    }
}

} // namespace tintora
