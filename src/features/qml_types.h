#pragma once

// Makes the view helpers and the state types known to QML, as the module "Corvina" 1.0.
void registerQmlTypes();
