#pragma once
// The layers of a grid: ground tiles below, the objects standing on them above. A grid element's
// layer is the z of its GridElementPosition.

class GridLayer {
public:
    static constexpr int TILE = 0;
    static constexpr int OBJECT = 1;
};
