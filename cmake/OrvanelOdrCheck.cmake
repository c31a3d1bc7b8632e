# The one-definition check: compiled for link-time optimisation, every object carries GCC's description of the
# classes, enums and templates it uses, and the link of each program compares them. A type defined two different
# ways in one program (same name, other members or layout) fails the link, where a plain link would keep one of
# its inline functions and run it on the other's objects. The code linked is not the other builds': a check only.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
add_link_options(-Wodr -Werror=odr)
