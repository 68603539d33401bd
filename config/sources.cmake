set(CONFIG_PURE_SOURCES
    config/config_file.cpp
    config/apply_config.cpp
    config/source_name.cpp)

set(CONFIG_DOS_SOURCES
    config/config_file_dos.cpp
    config/apply_config_dos.cpp
    config/setup_screen.cpp
    config/source_select.cpp)
