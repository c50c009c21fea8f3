#pragma once
// Commands and records for the command-layer tests: a record that logs its undo and may be
// told to stay in memory or to fail when written, and a command that answers a chosen result.
#include "platform/afx/Archive.h"
#include "platform/testing/ScratchFolder.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/UndoEvent.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Every test record's Undo appends its value here.
inline std::vector<int>& UndoLog()
{
    static std::vector<int> log;
    return log;
}

class TestRecord : public CUndoEvent {
    DECLARE_SERIAL(TestRecord)
public:
    TestRecord() = default;
    TestRecord(CTavrinDoc* document, int value) : CUndoEvent(document, 0), m_value(value) {}

    void Serialize(CArchive& ar) override
    {
        CUndoEvent::Serialize(ar);
        if (ar.IsStoring()) {
            if (m_failWhenWritten) throw CFileException(CFileException::diskFull);
            ar << LONG(m_value);
        } else {
            LONG value = 0;
            ar >> value;
            m_value = value;
        }
    }
    bool KeepInMemory() const override { return m_stayInMemory || CUndoEvent::KeepInMemory(); }
    Kernel::CPtr<CUndoEvent> Undo() override
    {
        UndoLog().push_back(m_value);
        return Kernel::CPtr<CUndoEvent>(new TestRecord(m_document, m_value));
    }

    int m_value = 0;
    bool m_stayInMemory = false;
    bool m_failWhenWritten = false;
};

// Answers the result it is given; with a nested command, runs that in a session of its own.
class TestCmd : public CCmd {
    DECLARE_DYNCREATE(TestCmd)
public:
    TestCmd() = default;
    TestCmd(int result, bool recordable = true) : m_result(result), m_recordable(recordable) {}

    std::string GetDescription(int) const override { return "Test " + std::to_string(m_result); }
    bool IsRecordable() const override { return m_recordable; }
    int Do() override;
    void CopyFrom(const CCmd& other) override
    {
        CCmd::CopyFrom(other);
        m_result = static_cast<const TestCmd&>(other).m_result;
    }

    int m_result = 0;
    bool m_recordable = true;
    Kernel::CPtr<TestCmd> m_nested;
    int m_runs = 0;
};

// Points $TMPDIR at a private folder for the test, so page-out files can be listed.
struct PrivateTempFolder {
    ScratchFolder folder{"undo-temp"};
    std::optional<std::string> saved;
    PrivateTempFolder()
    {
        if (const char* old = std::getenv("TMPDIR")) saved = old;
        setenv("TMPDIR", folder.Path().c_str(), 1);
    }
    ~PrivateTempFolder()
    {
        if (saved)
            setenv("TMPDIR", saved->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    std::vector<std::filesystem::path> Files() const
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) files.push_back(entry.path());
        return files;
    }
};
