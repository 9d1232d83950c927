#pragma once

// Keeps the OpenGL driver that Mesa loaded for this process mapped until the process ends. Mesa
// unloads it when the display closes, before the leak check at exit; memory the driver still holds
// then looks leaked from a library nobody can name. Call after the first window has been drawn.
void keepGlDriverLoaded();
