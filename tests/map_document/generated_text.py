"""The texts save_lesson writes into a field."""


def generated_text(field, length):
    """The same text as save_lesson_tool.cpp's generatedText."""
    unit = field + ": работа в парах, задание по учебнику; "
    return (unit * (length // len(unit) + 1))[:length]
