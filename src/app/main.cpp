#include "Application.h"
#include "InstanceMarker.h"

int main(int argc, char *argv[])
{
    // Taken before anything else and held until the program ends; a second
    // instance runs alongside the first.
    const InstanceMarker instanceMarker;
    Application app(argc, argv);
    return app.run();
}
