#pragma once

// Registers every class the interface files and the program entry name.
void registerAppClasses();
