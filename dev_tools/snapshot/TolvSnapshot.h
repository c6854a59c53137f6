#pragma once
// The snapshot tool: what a developer needs to look at a problem, packed into one shareable
// file. Each part comes from a source (the version, the log, chosen preferences, a screenshot,
// the entity contexts); the bundle is written into the data folder and the developer picks a
// writer for it in a small window. The console's "snapshot" command takes one, and so does the
// window that appears whenever an error is logged.
//
// The file, "Snapshot<UTC file time>.tolv" in the data folder: the gzip of a JSON object that
// holds, per source in the order added, the source's file name and the Base64 of the gzip of
// its bytes. Only the newest snapshot file is kept.

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dev_tools/snapshot/ISnapshot.h"
#include "dev_tools/snapshot/ISnapshotWriter.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Handle.h"

namespace Engine {
class SceneObject;
}

namespace Tolv::Dev::Snapshot {

class ChooseSnapshotWriterWindow;
class SnapshotErrorOccuredWindow;

class TolvSnapshot {
public:
    struct Constants {
        static constexpr const char* CANVAS_RESOURCE = "TolvSnapshotCanvas";
        static constexpr const char* LAST_SNAPSHOT_PATH_KEY = "last_snapshot_path";
        static constexpr const char* FILE_PREFIX = "Snapshot";
        static constexpr const char* FILE_EXTENSION = ".tolv";
        static constexpr const char* COMMAND = "snapshot";
        static constexpr const char* FAILURE_TEXT = "Cannot take snapshot because of an error.\n";
    };

    /// The tool, made on first use.
    static TolvSnapshot& Instance();
    /// Ends the tool: its log subscription, its canvas, its sources and writers (tests and the
    /// program's end).
    static void DestroyInstance();

    ~TolvSnapshot();

    /// Puts the canvas "TolvSnapshotCanvas" in the scene (kept across scene loads), finds its two
    /// windows, and shows the error window whenever an error or exception is logged. Once.
    void Initialize();
    /// Stops watching the log for errors.
    void Destroy();

    void AddSnapshot(std::unique_ptr<ISnapshot> source);
    /// A second writer of the same name throws std::invalid_argument.
    void AddWriter(std::unique_ptr<ISnapshotWriter> writer);

    /// Takes every source, writes the file and offers the writers; returns the file's path. A
    /// failing source puts its failure text in its place; two sources of one file name throw
    /// std::logic_error and nothing is written.
    std::filesystem::path Take();
    /// The bundle text of the sources' parts, taken in order (see Take).
    std::string BuildBundle();
    /// Writes the gzip of the dump as a new snapshot file and makes it the last one: only once the
    /// new file is written does the previous one go, and only when it is a snapshot file of the
    /// data folder itself. Throws std::runtime_error when the file cannot be written (the
    /// previous one then stays).
    std::filesystem::path WriteToDisk(const std::string& dump);
    /// Hands the file to the writer of that name (none: nothing).
    void Write(const std::string& writerName, const std::filesystem::path& filePath);

    std::vector<std::string> WriterNames() const;
    ChooseSnapshotWriterWindow* ChooseWindow() const { return chooseSnapshotWriterWindow.Get(); }
    SnapshotErrorOccuredWindow* ErrorWindow() const { return snapshotErrorOccuredWindow.Get(); }
    bool IsInitialized() const { return initialized; }

    /// The console command "snapshot".
    static void TakeSnapshotCommand();
    /// Whether a path names a snapshot file directly in the data folder (the only files
    /// WriteToDisk deletes).
    static bool IsOwnSnapshotFile(const std::filesystem::path& path);

private:
    TolvSnapshot() = default;

    std::vector<std::unique_ptr<ISnapshot>> snapshots;
    std::vector<std::pair<std::string, std::unique_ptr<ISnapshotWriter>>> writers;
    Engine::Handle<Engine::SceneObject> canvas;
    Engine::Handle<ChooseSnapshotWriterWindow> chooseSnapshotWriterWindow;
    Engine::Handle<SnapshotErrorOccuredWindow> snapshotErrorOccuredWindow;
    Engine::Subscription logSubscription;
    bool initialized = false;
};

} // namespace Tolv::Dev::Snapshot
