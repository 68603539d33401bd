#include <stdio.h>

int main(void) {
    prinf("Hello from the demo project!\n");
    return 0
}
