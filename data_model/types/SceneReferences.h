#pragma once

// Scene-side types that Game components only point at. Their owners (views, world-anchored UI,
// the camera, grid geometry) define them; the data model needs nothing but the names.
class ViewController;
class ContextUIObject;
class ICameraController;
class IObjectGridView;
