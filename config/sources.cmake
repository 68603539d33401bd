set(CONFIG_PURE_SOURCES
    config/config_file.cpp
    config/apply_config.cpp
    config/source_name.cpp
    config/tools.cpp
    config/recent_files.cpp
    config/file_save.cpp
    config/user_tools.cpp)

set(CONFIG_DOS_SOURCES
    config/config_file_dos.cpp
    config/apply_config_dos.cpp
    config/project_state.cpp
    config/recent_files_dos.cpp
    config/file_store_dos.cpp)
