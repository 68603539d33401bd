#pragma once

// Builds the main menu, prepares the shell state, draws the main screen and
// has the user choose the first source file.
void StartUp();
// Undoes what the run changed in the machine's state and clears the screen.
void ShutDown();
