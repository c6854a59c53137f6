#pragma once
// A layered occupancy grid of multi-cell objects, with listeners per cell and for every cell.
// A cell is empty or holds one object (an object covering several cells is stored in each).

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/random/Guid.h"
#include "framework/grid_geometry/IObjectGridView.h"

namespace Tolv::Framework::Utils {

template <class T>
class ObjectGrid {
public:
    using CellChangedDelegate = std::function<void(int layer, Engine::Vector2Int position)>;

    ObjectGrid(int layerCount, Engine::Vector2Int size, std::shared_ptr<IObjectGridView> gridView)
        : layers(layerCount)
        , gridSize(size)
        , view(std::move(gridView)) {
        const std::size_t cells = static_cast<std::size_t>(std::max(0, size.x)) *
                                  static_cast<std::size_t>(std::max(0, size.y));
        grid.assign(static_cast<std::size_t>(std::max(0, layerCount)),
                    std::vector<std::optional<T>>(cells));
        listenerGrid.resize(static_cast<std::size_t>(std::max(0, layerCount)));
        for (auto& layerListeners : listenerGrid) {
            layerListeners.resize(cells);
        }
    }

    Engine::Vector2Int Size() const { return gridSize; }
    /// The view given at construction; the grid itself never uses it.
    IObjectGridView* View() const { return view.get(); }
    int Layers() const { return layers; }

    /// Puts `obj` on every cell of the object; false (and nothing changed) for an invalid layer, a
    /// cell outside the grid or a taken cell. A size with a 0 extent covers nothing: true.
    bool TrySet(int layer, Engine::Vector2Int position, Engine::Vector2Int size, T obj) {
        if (!IsEmpty(layer, position, size)) {
            return false;
        }
        const bool nothing = IsNothing(obj);
        for (const auto& c : GetGridPositions(position, size)) {
            if (nothing) {
                Cell(layer, c).reset();
            } else {
                Cell(layer, c) = obj;
            }
            Notify(layer, c);
        }
        return true;
    }

    bool IsEmpty(int layer, Engine::Vector2Int position, Engine::Vector2Int objSize) const {
        if (!ValidateLayer(layer)) {
            return false;
        }
        const auto cells = GetGridPositions(position, objSize);
        for (const auto& c : cells) {
            if (!ValidatePosition(c)) {
                return false;
            }
        }
        for (const auto& c : cells) {
            if (Cell(layer, c).has_value()) {
                return false;
            }
        }
        return true;
    }

    std::optional<T> Get(int layer, Engine::Vector2Int position) const {
        if (!Validate(layer, position)) {
            return std::nullopt;
        }
        return Cell(layer, position);
    }

    /// Empties every cell of the object and gives what the last one held; nothing for an invalid
    /// layer, a cell outside the grid or a size that covers nothing. Empty cells are emptied (and
    /// announced) all the same.
    std::optional<T> Remove(int layer, Engine::Vector2Int position, Engine::Vector2Int size) {
        if (!ValidateLayer(layer)) {
            return std::nullopt;
        }
        const auto cells = GetGridPositions(position, size);
        if (cells.empty()) {
            return std::nullopt;
        }
        for (const auto& c : cells) {
            if (!ValidatePosition(c)) {
                return std::nullopt;
            }
        }
        std::optional<T> last;
        for (const auto& c : cells) {
            last = std::move(Cell(layer, c));
            Cell(layer, c).reset();
            Notify(layer, c);
        }
        return last;
    }

    /// Rows of increasing y, each from left to right: element i * size.x + j is
    /// (position.x + j, position.y + i).
    static std::vector<Engine::Vector2Int> GetGridPositions(Engine::Vector2Int position,
                                                            Engine::Vector2Int size) {
        std::vector<Engine::Vector2Int> result;
        if (size.x <= 0 || size.y <= 0) {
            return result;
        }
        result.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
        for (int i = 0; i < size.y; ++i) {
            for (int j = 0; j < size.x; ++j) {
                result.push_back({position.x + j, position.y + i});
            }
        }
        return result;
    }

    bool Validate(int layer, Engine::Vector2Int position) const {
        return ValidateLayer(layer) && ValidatePosition(position);
    }
    bool ValidateLayer(int layer) const { return layer >= 0 && layer < layers; }
    bool ValidatePosition(Engine::Vector2Int p) const {
        return p.x >= 0 && p.x < gridSize.x && p.y >= 0 && p.y < gridSize.y;
    }

    std::string AddAnyListener(CellChangedDelegate callback) {
        std::string id = Engine::Guid::NewGuidText();
        anyListeners[id] = std::move(callback);
        return id;
    }
    void RemoveAnyListener(const std::string& id) { anyListeners.erase(id); }

    /// A listener of one cell; a layer or position outside the grid throws std::out_of_range.
    std::string AddListener(int layer, Engine::Vector2Int position, CellChangedDelegate callback) {
        if (!Validate(layer, position)) {
            throw std::out_of_range("ObjectGrid: no cell (" + std::to_string(position.x) + ", " +
                                    std::to_string(position.y) + ") on layer " +
                                    std::to_string(layer));
        }
        auto& slot = listenerGrid[static_cast<std::size_t>(layer)][Index(position)];
        if (!slot) {
            slot = std::make_unique<Listeners>();
        }
        std::string id = Engine::Guid::NewGuidText();
        (*slot)[id] = std::move(callback);
        return id;
    }
    void RemoveListener(int layer, Engine::Vector2Int position, const std::string& id) {
        if (!Validate(layer, position)) {
            return;
        }
        if (auto& slot = listenerGrid[static_cast<std::size_t>(layer)][Index(position)]) {
            slot->erase(id);
        }
    }

private:
    using Listeners = std::map<std::string, CellChangedDelegate>;

    // A null pointer (or handle) is no object: setting it leaves the cells empty.
    static bool IsNothing(const T& obj) {
        if constexpr (std::is_constructible_v<T, std::nullptr_t> &&
                      std::is_constructible_v<bool, const T&>) {
            return !static_cast<bool>(obj);
        } else {
            return false;
        }
    }

    std::size_t Index(Engine::Vector2Int p) const {
        return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(gridSize.x) +
               static_cast<std::size_t>(p.x);
    }
    std::optional<T>& Cell(int layer, Engine::Vector2Int p) {
        return grid[static_cast<std::size_t>(layer)][Index(p)];
    }
    const std::optional<T>& Cell(int layer, Engine::Vector2Int p) const {
        return grid[static_cast<std::size_t>(layer)][Index(p)];
    }

    // Calls walk a copy, so callbacks may add or remove listeners; a failure ends the operation
    // and reaches the caller.
    void Notify(int layer, Engine::Vector2Int p) {
        if (const auto& slot = listenerGrid[static_cast<std::size_t>(layer)][Index(p)]) {
            const Listeners copy = *slot;
            for (const auto& [id, callback] : copy) {
                if (callback) {
                    callback(layer, p);
                }
            }
        }
        const Listeners copy = anyListeners;
        for (const auto& [id, callback] : copy) {
            if (callback) {
                callback(layer, p);
            }
        }
    }

    std::vector<std::vector<std::unique_ptr<Listeners>>> listenerGrid;
    Listeners anyListeners;
    std::vector<std::vector<std::optional<T>>> grid;
    int layers;
    Engine::Vector2Int gridSize;
    std::shared_ptr<IObjectGridView> view;
};

} // namespace Tolv::Framework::Utils
