// Stored properties: the reader and writer with which a component stores values that are not
// plain published properties (the combo grid's "CellData" and "CellKind"), as lists of
// integers, strings and Booleans.
//
// A stream of stored properties is a sequence of (name, value) pairs ended by an empty name.
// Every value starts with a type byte (TValueType); integers are 32-bit little-endian, strings
// a 32-bit little-endian byte count and the UTF-8 bytes. A list is vaList, its values, vaNull.
// Plain C++, no window system, so the stored form of a grid is tested without one.
#pragma once

#include "Classes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tintora {

class TReader;
class TWriter;
using TReaderProc = std::function<void(TReader &)>;
using TWriterProc = std::function<void(TWriter &)>;

enum class TValueType : std::uint8_t {
    vaNull = 0, // end of a list, and of the property sequence
    vaList = 1,
    vaInteger = 2,
    vaString = 3,
    vaFalse = 4,
    vaTrue = 5,
};

// What a component's DefineProperties sees: the writer writes the properties whose hasData is
// true, the reader reads the one it is positioned on.
class TFiler
{
public:
    explicit TFiler(TStream &stream) : FStream(stream) {}
    virtual ~TFiler();
    TFiler(const TFiler &) = delete;
    TFiler &operator=(const TFiler &) = delete;
    virtual void DefineProperty(const std::string &name, const TReaderProc &readData,
                                const TWriterProc &writeData, bool hasData) = 0;

protected:
    TStream &FStream;
};

class TWriter : public TFiler
{
public:
    using TFiler::TFiler;
    void DefineProperty(const std::string &name, const TReaderProc &readData,
                        const TWriterProc &writeData, bool hasData) override;

    void WriteInteger(std::int32_t value);
    void WriteString(const std::string &value);
    void WriteBoolean(bool value);
    void WriteListBegin();
    void WriteListEnd();
    void WritePropName(const std::string &name);
    void WriteEndOfProperties() { WritePropName(std::string()); }

private:
    void WriteType(TValueType t);
    void WriteRawInt(std::int32_t v);
};

// Read errors (a truncated stream, a value of the wrong type, an unknown property) raise
// EReadError; a reader never reads past what the stream holds, whatever a length field claims.
class TReader : public TFiler
{
public:
    using TFiler::TFiler;
    void DefineProperty(const std::string &name, const TReaderProc &readData,
                        const TWriterProc &writeData, bool hasData) override;

    TValueType NextValue(); // the type of the next value, not consumed
    bool EndOfList() { return NextValue() == TValueType::vaNull; }
    std::int32_t ReadInteger();
    std::string ReadString();
    bool ReadBoolean();
    void ReadListBegin();
    void ReadListEnd();
    std::string ReadPropName(); // empty at the end of the properties

    // The property the reader is positioned on, and whether a DefineProperty read it.
    void SetCurrentProperty(const std::string &name)
    {
        FPropName = name;
        FPropHandled = false;
    }
    bool PropertyHandled() const { return FPropHandled; }

private:
    TValueType ReadType();
    std::int32_t ReadRawInt();
    [[noreturn]] void InvalidValue();
    std::string FPropName;
    bool FPropHandled = false;
};

// Writes the properties a component defines, then the end marker; reads them back, raising
// EReadError for a property the component does not define.
void WriteDefinedProperties(TStream &stream, const std::function<void(TFiler &)> &define);
void ReadDefinedProperties(TStream &stream, const std::function<void(TFiler &)> &define);

} // namespace tintora
