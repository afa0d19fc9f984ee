// Streams: the byte streams the document component hands to its host, over files and memory.
// Plain C++ (POSIX files), no window system.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tintora {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream
{
public:
    virtual ~TStream();
    // Read and Write move up to count bytes and return how many moved (0 at the end).
    virtual int Read(void *buffer, int count) = 0;
    virtual int Write(const void *buffer, int count) = 0;
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

    // All or nothing: EReadError / EWriteError when fewer bytes moved.
    void ReadBuffer(void *buffer, int count);
    void WriteBuffer(const void *buffer, int count);

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
    std::int64_t Size();
};

// Open modes, as the original library's file stream takes them: one access mode or'ed with one
// share mode, or fmCreate (create or truncate, exclusive) alone.
enum : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

// A buffered file stream: reading a file byte by byte costs one system call per buffer, not per
// byte. Raises EFCreateError "ファイル <name> を作成できません" or EFOpenError "ファイル <name>
// は開けません" when the file cannot be opened. Share modes map to advisory locks (flock):
// exclusive and create take an exclusive lock, deny-write a shared one, deny-none none; a lock held
// elsewhere makes the open fail like a sharing violation. Opened for reading, only a regular
// file is taken: a folder, a device or a pipe raises EFOpenError (Messages::NotAFileError)
// at once, never waiting for a writer that may not come.
class TFileStream : public TStream
{
public:
    TFileStream(const std::string &fileName, unsigned mode);
    // A file that did not exist, created under exactly that name (never through a symbolic
    // link, never one another program made first), with the permission bits and group of
    // modeOf when it names a file. nullptr when it cannot be created, errno telling why
    // (EEXIST: something of that name is there).
    static std::unique_ptr<TFileStream> CreateNew(const std::string &fileName,
                                                  const std::string &modeOf);
    ~TFileStream() override; // flushes what is buffered; use Flush() to see failures
    int Read(void *buffer, int count) override;
    int Write(const void *buffer, int count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

    // Writes out the buffer and asks the system to put the file on disk (fsync); raises
    // EWriteError when either fails, so that a full disk is never taken for a saved file.
    void Flush();
    const std::string &FileName() const { return FFileName; }
    // The errno of the first write or sync that failed, 0 while none has.
    int WriteErrno() const { return FWriteErrno; }

private:
    TFileStream(int handle, const std::string &fileName);
    bool flushWrites(); // false on a write error
    std::string FFileName;
    int FHandle = -1;
    std::vector<char> FBuffer;
    std::size_t FBufPos = 0; // next byte to read from / write to FBuffer
    std::size_t FBufLen = 0; // valid bytes in FBuffer when reading
    bool FWriting = false;   // FBuffer holds bytes not yet written
    bool FWriteFailed = false;
    int FWriteErrno = 0;
};

class TMemoryStream : public TStream
{
public:
    int Read(void *buffer, int count) override;
    int Write(const void *buffer, int count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    const std::vector<char> &Data() const { return FData; }
    void SetData(std::vector<char> data)
    {
        FData = std::move(data);
        FPos = 0;
    }
    std::string AsString() const { return std::string(FData.begin(), FData.end()); }

private:
    std::vector<char> FData;
    std::size_t FPos = 0;
};

} // namespace tintora
