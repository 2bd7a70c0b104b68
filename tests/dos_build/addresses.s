# The forms of memory operand the link meets. A comment gives the 16-bit form
# an instruction must take; one without keeps its 32-bit address.
	.code16gcc
	.text
	.type	forms, @function
forms:
	movb	(%edi,%ebp), %cl	# movb (%bp,%di), %cl
	movb	%cl, (%ebp,%esi)	# movb %cl, (%bp,%si)
	cmpb	-1(%edi,%ebx), %cl	# cmpb -1(%bx,%di), %cl
	movl	-4(%ebp), %ebx	# movl -4(%bp), %ebx
	movzbl	0(%ebp), %ecx	# movzbl 0(%bp), %ecx
	subb	%dl, (%esi)	# subb %dl, (%si)
	movw	40000(%ebx), %ax	# movw 40000(%bx), %ax
	movb	$1, -32768(%esi)	# movb $1, -32768(%si)
	cmpb	%al, table+8(%ebp)	# cmpb %al, table+8(%bp)
	movb	$32, table-1(%edi)	# movb $32, table-1(%di)
	pushl	16(%ebp)	# pushl 16(%bp)
	setne	(%ebx)	# setne (%bx)
	imull	$3, 2(%ebx), %eax	# imull $3, 2(%bx), %eax
	movl	(,%esi,1), %eax	# movl (%si), %eax
	leal	1(%esi), %ebx
	movb	%cl, (%ebx,%ebp)
	movb	(%esi,%edi), %al
	movb	(%ebx,%esi,2), %al
	movl	4(%esp), %eax
	movb	(%eax), %cl
	movb	(%ebx,%edx), %cl
	movw	65536(%ebx), %ax
	movb	past-table(%ebx), %al
	btl	%eax, (%ebx)
	movsb	(%esi), %es:(%edi)
	stosb	%al, %es:(%edi)
	movb	%fs:(%ebx), %al
	call	*(%ebx)
	jmp	*8(%esi)
#APP
	movb	(%ebx), %al
#NO_APP
	movb	(%ebx), %al	# movb (%bx), %al
	ret
	.size	forms, .-forms
	.data
table:
	.byte	1
past:
